#pragma once
#include <string>

#include "data/ZQEnum.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "lib/ZQCallbacks.h"

class ZQObject;

// The hit box of a skill effect: armed when the effect is placed, it hits
// mobs on the attacker's behalf, either once shortly after it shows (by
// reach, in line-up order) or, for a shot from the sky, when it meets the
// ground. Each arming counts its attempts; a mob is struck at most once.
class DamageBall : public engine::Component {
    ENGINE_COMPONENT(DamageBall, engine::Component)
public:
    static constexpr float GroundY = 0.13f;

    CallBackFunction CBCloseFunc;  // not used
    // Sky mode: hits on meeting the ground.
    bool m_Ground = false;
    // The single hit of single-hit mode was made (or refused).
    bool m_bDetected = false;
    bool m_bDetectClose = false;
    // Ground contact counts (sky mode only).
    bool m_bRealDetected = false;
    std::string m_szDetectEffect;
    engine::Handle<ZQObject> m_gParent;
    // Set: single-hit mode aimed at it; unset: several hits.
    engine::Handle<ZQObject> m_gEnemy;
    int m_nCount = 0;
    int m_nMaxCount = 0;

    void Awake() override;
    void BeginSkill(ZQObject* gParent, ZQObject* gEnemy, int range, const std::string& szDetectEffect,
                    bool bDetectClose, ZQEnum::SKILLPOSTION spos);
    // One counted hit attempt; true when it was counted.
    bool Detect(ZQObject* tTarget, engine::Vector3 vHitPos);
    engine::Routine INormalDetecting();
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void BeginNormal(ZQObject* gParent, float fsec);
    void DetectPlay();

    // Ends the pooled object holding obj early: the nearest Pool_Lifetime on
    // it or above closes; without one the object is switched off.
    static void ClosePooled(engine::GameObject* obj);
};
