#pragma once
#include "engine/GameObject.h"

// Base of the other scene singletons: only the static access point.
template <class T>
class ZQSingleton : public engine::Component {
public:
    using Super = engine::Component;

    static T* Instance() { return instance.Get(); }

    void Awake() override { instance = engine::Handle<T>(static_cast<T*>(this)); }

protected:
    inline static engine::Handle<T> instance;
};
