#pragma once
// Timed routines as C++20 coroutines. A routine belongs to a component, runs
// its first step inside the call that starts it and then resumes on the main
// loop when what it waits on is due. Nesting is stackless: a routine awaiting
// a nested routine hands control back to the engine, which runs the nested
// one and then the caller again in a loop, and a chain that is ended early is
// freed from its innermost frame outwards. Neither grows the native stack
// with the depth of the chain.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/Object.h"

namespace engine {

class Component;
struct RoutineState;

enum class WaitKind { None, Frame, Seconds, Realtime, EndOfFrame, Until, Routine };

// What a suspended routine waits on.
struct WaitInfo {
    WaitInfo() = default;
    WaitInfo(WaitKind k) : kind(k) {}
    WaitKind kind = WaitKind::None;
    double target = 0;          // Seconds: scaled time; Realtime: unscaled time
    std::function<bool()> until;  // Until (resume when true)
    std::weak_ptr<RoutineState> other;  // Routine
    int64_t frame = 0;          // frame in which the wait began
    uint64_t seq = 0;           // scheduling order
};

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<promise_type> parent;  // nested: who awaits us
        Routine* awaiter = nullptr;                  // nested: the object in parent's frame that owns us
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using handle_type = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(handle_type h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(h_); }
    handle_type Release() { return std::exchange(h_, {}); }

    // Awaiting a Routine runs it nested: its first step runs at once and the
    // caller resumes in the step in which it ends.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(handle_type awaiting) noexcept;
    void await_resume();

private:
    void Destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    handle_type h_;
};

// A started routine, as returned by StartCoroutine.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    const std::weak_ptr<RoutineState>& State() const { return state_; }

    // Awaiting a started routine waits until it ends (or is stopped).
    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::handle_type h) const;
    void await_resume() const noexcept {}

private:
    std::weak_ptr<RoutineState> state_;
};

namespace detail {
void BeginWait(Routine::handle_type h, WaitInfo w);
// Frees a chain of nested frames from the innermost one outwards.
void DestroyChain(Routine::handle_type innermost);
}  // namespace detail

// One frame (the engine's "yield null").
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type h) const { detail::BeginWait(h, {WaitKind::Frame}); }
    void await_resume() const noexcept {}
};

// Seconds of scaled game time; 0 or less resumes next frame.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type h) const;
    void await_resume() const noexcept {}
};

// Seconds of unscaled time.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type h) const;
    void await_resume() const noexcept {}
};

// After the frame's render step.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type h) const { detail::BeginWait(h, {WaitKind::EndOfFrame}); }
    void await_resume() const noexcept {}
};

// Polled once a frame from the next frame on.
struct WaitUntil {
    std::function<bool()> pred;
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type h) const {
        WaitInfo w{WaitKind::Until};
        w.until = pred;
        detail::BeginWait(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> pred;
    explicit WaitWhile(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type h) const {
        WaitInfo w{WaitKind::Until};
        auto p = pred;
        w.until = [p] { return !p(); };
        detail::BeginWait(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

// The engine's record of one running routine.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Handle<Component> owner;
    Component* ownerRaw = nullptr;  // identity for stop-by-owner, valid while owner lives
    std::string name;               // when started by name
    uint64_t id = 0;
    Routine::handle_type root;      // owned
    Routine::handle_type leaf;      // innermost running frame
    Routine::handle_type next;      // frame to run next within the current step
    WaitInfo wait;
    bool running = false;           // a step is executing now
    bool stopRequested = false;     // stop after the running step
    bool finished = false;
    bool polled = false;            // on the engine's list of waits checked every frame
    std::exception_ptr error;

    ~RoutineState() {
        if (root) detail::DestroyChain(leaf ? leaf : root);
    }
};

}  // namespace engine
