#pragma once
// Scene events: an ordered list of listeners run by Invoke. A listener is a
// by-name call on a target (a component's operation, or SendMessage to every
// component of an object) with the event's argument or a fixed one, or a
// function, optionally owned by a target. Listeners whose target is gone are
// skipped. An exception from a listener ends the Invoke, as a call would.
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace engine {

template <class... Args>
class UnityEvent {
    static_assert(sizeof...(Args) <= 1, "scene events carry at most one argument");

public:
    using Callback = std::function<void(Args...)>;

    // Scene-made listeners, called by operation name.
    void AddPersistentListener(Object* target, std::string method) { Add({target, true, std::move(method), {}, {}, true}); }
    void AddPersistentListener(Object* target, std::string method, MethodArg fixedArg) {
        Add({target, true, std::move(method), std::move(fixedArg), {}, true});
    }
    int GetPersistentEventCount() const {
        int n = 0;
        for (auto& e : entries_) n += e.persistent ? 1 : 0;
        return n;
    }
    // The target and operation of scene-made listener `index`; nothing and
    // empty text for an index out of range.
    Object* GetPersistentTarget(int index) const {
        const Entry* e = Persistent(index);
        return e ? e->target.Get() : nullptr;
    }
    std::string GetPersistentMethodName(int index) const {
        const Entry* e = Persistent(index);
        return e ? e->method : std::string();
    }

    // Code-made listeners; with an owner they stop once it is destroyed.
    void AddListener(Callback fn) { Add({nullptr, false, {}, {}, std::move(fn), false}); }
    void AddListener(Object* owner, Callback fn) { Add({owner, owner != nullptr, {}, {}, std::move(fn), false}); }
    // Drops the code-made listeners; the scene's stay.
    void RemoveAllListeners() {
        std::erase_if(entries_, [](const Entry& e) { return !e.persistent; });
    }

    void Invoke(Args... args) const {
        const auto entries = entries_;  // listeners may change the list
        for (const auto& e : entries) {
            if (e.hasTarget && !e.target.Alive()) continue;
            if (!e.persistent) {
                if (e.fn) e.fn(args...);
                continue;
            }
            MethodArg arg = e.fixedArg ? *e.fixedArg : ToArg(args...);
            Object* target = e.target.Get();
            if (auto* c = dynamic_cast<Component*>(target)) {
                if (!c->CallMethod(e.method, arg))
                    Log::Warning(std::string("scene event: ") + c->TypeName() + " has no operation '" + e.method + "'");
            } else if (auto* g = dynamic_cast<GameObject*>(target)) {
                g->SendMessage(e.method, arg);
            }
        }
    }

private:
    struct Entry {
        Handle<Object> target;
        bool hasTarget = false;
        std::string method;
        std::optional<MethodArg> fixedArg;
        Callback fn;
        bool persistent = false;
    };
    void Add(Entry e) { entries_.push_back(std::move(e)); }
    const Entry* Persistent(int index) const {
        for (const auto& e : entries_)
            if (e.persistent && index-- == 0) return &e;
        return nullptr;
    }

    static MethodArg ToArg() { return {}; }
    template <class A>
    static MethodArg ToArg(const A& a) {
        using T = std::remove_cvref_t<A>;
        if constexpr (std::is_same_v<T, bool>) return MethodArg(a ? 1 : 0);
        else if constexpr (std::is_integral_v<T>) return MethodArg(static_cast<int>(a));
        else if constexpr (std::is_floating_point_v<T>) return MethodArg(static_cast<float>(a));
        else return MethodArg(std::string(a));
    }

    std::vector<Entry> entries_;
};

}  // namespace engine
