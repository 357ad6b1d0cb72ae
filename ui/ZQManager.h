#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <typeinfo>
#include <vector>

#include "engine/GameObject.h"
#include "net/ZQBaseManager.h"

// A change listener that can be compared: the same operation on the same
// object is one listener.
struct ZQListener {
    engine::Handle<engine::Object> target;
    const std::type_info* type = nullptr;
    std::array<unsigned char, sizeof(void (engine::Component::*)())> method{};
    std::function<void()> call;

    template <class T>
    static ZQListener Of(T* obj, void (T::*m)()) {
        static_assert(sizeof(m) == sizeof(method));
        ZQListener l;
        l.target = engine::Handle<engine::Object>(static_cast<engine::Object*>(obj));
        l.type = &typeid(m);
        std::memcpy(l.method.data(), &m, sizeof(m));
        l.call = [h = engine::Handle<T>(obj), m] {
            if (T* t = h.Get()) (t->*m)();
        };
        return l;
    }
    // A listener without identity (never equal to another).
    static ZQListener Of(std::function<void()> fn) {
        ZQListener l;
        l.call = std::move(fn);
        return l;
    }
    bool operator==(const ZQListener& o) const {
        return type && type == o.type && method == o.method && target == o.target;
    }
};

// Base of the managers: one object per type reached through Instance, set when
// it wakes, and a list of change listeners.
template <class T>
class ZQManager : public ZQBaseManager {
public:
    using Super = ZQBaseManager;

    std::vector<ZQListener> UpdateDateFunc;

    static T* Instance() { return _Instance.Get(); }

    void Awake() override {
        // the first component of type T on this object
        _Instance = engine::Handle<T>(gameObject()->template GetComponent<T>());
    }

    void AddEvent(const ZQListener& aa) {
        for (auto& l : UpdateDateFunc)
            if (l == aa) return;
        UpdateDateFunc.push_back(aa);
    }

    void UpdateEvent() {
        // walk a copy: a listener may subscribe others while we notify
        auto list = UpdateDateFunc;
        for (auto& l : list)
            if (l.call) l.call();
    }

protected:
    inline static engine::Handle<T> _Instance;
};
