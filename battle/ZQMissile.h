#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

class ZQObject;

// A pooled missile a mob launches at the hero: it flies straight or homes in
// on a fixed point, and hits every actor of another tag it touches. Its pool
// lifetime ends it.
class ZQMissile : public engine::Component {
    ENGINE_COMPONENT(ZQMissile, engine::Component)
public:
    enum class MTYPE : int32_t { NORMAL = 0, FOLLOW = 1, LASER = 2, YUDO = 3 };

    MTYPE m_mType = MTYPE::NORMAL;
    // Shown at launch; the missile's own object when not set.
    engine::Handle<engine::GameObject> Visible;
    engine::Handle<ZQObject> m_gShooter;
    float m_fSpeed = 20;
    std::string m_szHitEffect;
    std::string m_szStartEffect;
    std::string m_szStartSound;
    std::string m_szBombSound;  // not used
    engine::Vector3 m_vTarget;
    engine::Handle<engine::GameObject> m_gTargetObject;  // not used
    engine::Vector3 m_vDir;
    engine::Vector3 m_vStart;
    bool m_bStop = false;
    float m_fSpeedDelta = 0;  // not read

    // Launches from the anchor (the shooter's place without one) toward the
    // point; the missile and its children take the tag.
    void Begin(ZQObject* gShooter, engine::GameObject* tDummy, engine::Vector3 vTarget, const std::string& sztag);
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    // "Particle/Missile_<kind>": the mobs' missiles.
    static void RegisterTemplates();
};
