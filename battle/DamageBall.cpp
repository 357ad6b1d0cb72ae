/*
 * Turns a placed skill effect or a delayed normal attack into calls of ZQObject::Hit. BeginSkill
 * arms the ball, then either INormalDetecting walks the mobs after a short wait or
 * OnTriggerEnter2D waits for the ground; BeginNormal comes in through a timed DetectPlay. The
 * routes meet in Detect, which applies the shared limits m_nCount, m_nMaxCount and m_bDetected.
 */
#include "battle/DamageBall.h"

#include "battle/Pool_Lifetime.h"
#include "battle/ZQHero.h"
#include "battle/ZQMobManager.h"
#include "battle/ZQObject.h"
#include "battle/ZQPoolManager.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Format.h"
#include "engine/Log.h"

using engine::GameObject;
using engine::Vector3;

void DamageBall::Awake() { gameObject()->SetActive(false); }

void DamageBall::BeginSkill(ZQObject* gParent, ZQObject* gEnemy, int range, const std::string& szDetectEffect,
                            bool bDetectClose, ZQEnum::SKILLPOSTION spos) {
    m_bDetectClose = bDetectClose;
    m_gEnemy = engine::Handle<ZQObject>(gEnemy);
    m_szDetectEffect = szDetectEffect;
    m_gParent = engine::Handle<ZQObject>(gParent);
    m_nCount = 0;
    m_nMaxCount = range;
    if (gParent) gParent->ClearDetect();
    gameObject()->SetActive(true);
    m_bDetected = false;
    transform().localScale({1, 1, 1});
    // A reused ball may still have the last arming's detection waiting; stopping it keeps that run
    // from spending the new count.
    StopAllCoroutines();
    if (spos == ZQEnum::SKILLPOSTION::SKY) {
        m_Ground = true;
        m_bRealDetected = true;
    } else {
        m_bRealDetected = false;
        StartCoroutine("INormalDetecting");
    }
}

engine::Routine DamageBall::INormalDetecting() {
    co_await engine::WaitForSeconds(0.05f);
    if (const ZQMobManager* mobs = ZQMobManager::Instance()) {
        std::vector<engine::Handle<ZQObject>> list;
        // Handles are taken before the first hit, since a hit may remove mobs still to come in the
        // list. In single-hit mode the first counted attempt sets m_bDetected, so the mobs after
        // it are refused and logged; m_gEnemy picks the mode here, not the mob.
        for (ZQObject* m : mobs->FindRangeOrder(m_nMaxCount)) list.emplace_back(m);
        for (const auto& h : list) {
            ZQObject* mob = h.Get();
            if (!mob) continue;
            if (!Detect(mob, mob->GetHitPos()))
                engine::Log::Info(engine::Format("DamageBall: no hit on {0}", mob->gameObject()->name()));
        }
    }
    co_await engine::WaitForSeconds(0.05f);
}

bool DamageBall::Detect(ZQObject* tTarget, Vector3 vHitPos) {
    ZQObject* parent = m_gParent.Get();
    if (m_bDetected || !tTarget || !parent || tTarget->IsDie()) return false;
    // With a maximum of 3 the fourth attempt is refused; a maximum of 0 refuses them all.
    if (m_nCount >= m_nMaxCount) return false;
    ++m_nCount;
    auto* pool = ZQPoolManager::Instance();
    if (!m_gEnemy) {
        tTarget->Hit(parent);
        if (pool && !m_szDetectEffect.empty())
            pool->RunParticle(nullptr, transform().position(), Vector3::one(), m_szDetectEffect, 2.0f);
    } else if (parent->IsHitter(tTarget)) {
        // When IsHitter says yes no Hit is made, yet the attempt is spent and Detect still returns
        // true.
        m_bDetected = true;
    } else {
        tTarget->Hit(parent);
        m_bDetected = true;
        transform().localScale({1, 1, 1});
        gameObject()->SetActive(false);
        if (pool && !m_szDetectEffect.empty())
            pool->RunParticle(nullptr, vHitPos, Vector3::one(), m_szDetectEffect, 2.0f);
    }
    if (m_bDetectClose && m_bDetected) ClosePooled(gameObject());
    return true;
}

void DamageBall::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!m_bRealDetected || !m_gParent || !other) return;
    if (other->gameObject()->tag() != "map") return;
    // Finding an enemy here also puts Detect into its single-hit branch, so once that enemy is
    // struck, later ground contacts do nothing more.
    if (!m_gEnemy)
        if (const ZQMobManager* mobs = ZQMobManager::Instance()) m_gEnemy = engine::Handle<ZQObject>(mobs->Find(1));
    if (ZQObject* enemy = m_gEnemy.Get()) {
        const Vector3 p = enemy->transform().position();
        Detect(enemy, {p.x, GroundY, p.z});
    }
}

void DamageBall::BeginNormal(ZQObject* gParent, float fsec) {
    m_gParent = engine::Handle<ZQObject>(gParent);
    m_bDetected = false;
    Invoke("DetectPlay", fsec);
}

void DamageBall::DetectPlay() {
    ZQObject* parent = m_gParent.Get();
    ZQObject* target = nullptr;
    // The hero's attack goes to a mob, any other attacker's to the hero. A vanished attacker also
    // ends up aiming at the hero, but Detect refuses it.
    if (parent && parent == ZQHero::Instance()) {
        const ZQMobManager* mobs = ZQMobManager::Instance();
        target = mobs ? mobs->Find(2) : nullptr;
    } else {
        target = ZQHero::Instance();
    }
    if (target) Detect(target, target->GetHitPos());
}

void DamageBall::ClosePooled(GameObject* obj) {
    for (GameObject* g = obj; g; g = g->parent())
        if (auto* life = g->GetComponent<Pool_Lifetime>()) {
            life->Close();
            return;
        }
    if (obj) obj->SetActive(false);
}

ENGINE_METHODS(DamageBall, ENGINE_METHOD(DamageBall, INormalDetecting), ENGINE_METHOD(DamageBall, DetectPlay))
