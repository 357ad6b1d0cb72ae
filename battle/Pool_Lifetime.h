#pragma once
#include <functional>

#include "data/ZQEnum.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"

// The pooled part of an effect clone: open while its object is active, closed
// (switched off, under the pool manager's object) otherwise. A begin switches
// it on, restarts its particles, places it and starts its lifetime timer.
class Pool_Lifetime : public engine::Component {
    ENGINE_COMPONENT(Pool_Lifetime, engine::Component)
public:
    // Run at the end of the lifetime with the clone's object, before it closes.
    using CloseFunction = std::function<void(engine::GameObject*)>;

    ZQEnum::POOLTYPE m_Type = ZQEnum::POOLTYPE::NORMAL;
    CloseFunction CBFunc;
    // 0: open until somebody closes it.
    float m_fLifetime = 0;

    // With a target the clone flies straight toward where the target stood a
    // frame after the begin, at speed units per second.
    void Begin(engine::GameObject* parent, ZQEnum::POOLTYPE kind, float lifetime, CloseFunction cb,
               engine::Vector3 scale, engine::GameObject* target, float speed);
    bool IsClose() const;
    // Back under the pool manager's object and off; the close callback does not run.
    void Close();

    engine::Routine IRun();
    engine::Routine IMoveRun(engine::Handle<engine::GameObject> target, float speed);

private:
    void Expire();
};
