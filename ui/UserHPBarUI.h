#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class ZQObject;

// The health bar over an actor: one unit long when full, shrinking toward
// its left end at x = -0.5.
class UserHPBarUI : public engine::Component {
    ENGINE_COMPONENT(UserHPBarUI, engine::Component)
public:
    engine::Handle<ZQObject> m_User;
    // Length of the full bar, as a factor of the rate.
    float m_fdist = 1;
    // The local scale when the bar was enabled.
    engine::Vector3 m_vScale{0, 0, 0};

    void OnEnable() override;
    engine::Routine IRun();

    // Lays a bar out for rate r (shared with the mana bar).
    static void SetBar(engine::Transform& bar, float r, float fdist, engine::Vector3 saved);
    // The actor the bar belongs to, when the game page is shown; else none.
    static ZQObject* FindUser(const engine::Component& bar);
};
