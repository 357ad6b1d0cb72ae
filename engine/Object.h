#pragma once
// Base of every scene object and component, and the weak handle that game
// code uses to refer to them: a handle to a destroyed target reads as absent.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

// Checked access to something absent (a destroyed target, a bad index).
struct GameError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) : std::enable_shared_from_this<Object>() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    bool IsDestroyed() const { return destroyed_; }

protected:
    friend class Runtime;
    friend class GameObject;
    bool destroyed_ = false;
    bool dying_ = false;  // destroy hooks running
};

// Untyped part of a handle. While an object tree is being cloned, every handle
// copied into the clone registers itself so that references into the copied
// tree can be pointed at the copy afterwards.
class HandleBase {
public:
    Object* Raw() const {
        auto p = ref_.lock();
        if (!p || p->IsDestroyed()) return nullptr;
        return p.get();
    }
    bool Alive() const { return Raw() != nullptr; }
    explicit operator bool() const { return Alive(); }
    // The target even when destroyed (identity only).
    const std::weak_ptr<Object>& Weak() const { return ref_; }
    void Reset() { ref_.reset(); }

protected:
    HandleBase() = default;
    explicit HandleBase(std::weak_ptr<Object> r) : ref_(std::move(r)) {}
    HandleBase(const HandleBase& o) : ref_(o.ref_) { RegisterForRemap(); }
    HandleBase(HandleBase&& o) noexcept : ref_(std::move(o.ref_)) { RegisterForRemap(); }
    HandleBase& operator=(const HandleBase& o) {
        ref_ = o.ref_;
        return *this;
    }
    HandleBase& operator=(HandleBase&& o) noexcept {
        ref_ = std::move(o.ref_);
        return *this;
    }
    ~HandleBase();

    void RegisterForRemap();
    friend struct CloneContext;
    std::weak_ptr<Object> ref_;
};

template <class T>
class Handle : public HandleBase {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) : HandleBase(p ? std::weak_ptr<Object>(Weaken(p)) : std::weak_ptr<Object>()) {}
    Handle(const std::shared_ptr<T>& p) : HandleBase(std::weak_ptr<Object>(std::static_pointer_cast<Object>(p))) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& o) : HandleBase(o.Weak()) {}
    Handle(const Handle&) = default;
    Handle(Handle&&) noexcept = default;
    Handle& operator=(const Handle&) = default;
    Handle& operator=(Handle&&) noexcept = default;
    Handle& operator=(std::nullptr_t) {
        ref_.reset();
        return *this;
    }

    T* Get() const { return static_cast<T*>(Raw()); }
    T* operator->() const {
        T* p = Get();
        if (!p) throw GameError("access to a missing or destroyed object");
        return p;
    }
    T& operator*() const { return *operator->(); }

    // Same target; two absent handles are equal, as the engine's null test.
    template <class U>
    bool operator==(const Handle<U>& o) const {
        if (!Alive() && !o.Alive()) return true;
        return !ref_.owner_before(o.Weak()) && !o.Weak().owner_before(ref_);
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

private:
    static std::shared_ptr<Object> Weaken(T* p) {
        auto sp = static_cast<Object*>(p)->weak_from_this().lock();
        return sp;
    }
};

template <class T, class U>
Handle<T> HandleCast(const Handle<U>& h) {
    return Handle<T>(dynamic_cast<T*>(h.Get()));
}

}  // namespace engine
