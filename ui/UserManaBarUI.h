#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class ZQObject;

// The mana bar over an actor, laid out as the health bar.
class UserManaBarUI : public engine::Component {
    ENGINE_COMPONENT(UserManaBarUI, engine::Component)
public:
    engine::Handle<ZQObject> m_User;
    float m_fdist = 1;
    engine::Vector3 m_vScale{0, 0, 0};

    void OnEnable() override;
    engine::Routine IRun();
};
