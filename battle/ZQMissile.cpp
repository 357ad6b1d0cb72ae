/*
 * Moves launched missiles and passes their hits to the actors they touch. Templates registered at
 * load build each kind with a trigger box, a movement type and a hit effect. Begin resets the
 * state a reused object still carries and aims it, Update advances it each frame, and
 * OnTriggerEnter2D strikes actors whose tag differs.
 */
#include "battle/ZQMissile.h"

#include <algorithm>
#include <cmath>

#include "battle/ParticleUtil.h"
#include "battle/ZQObject.h"
#include "battle/ZQPoolManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQResourceManager.h"
#include "engine/Collider2D.h"
#include "engine/ParticleSystem.h"
#include "engine/Runtime.h"
#include "lib/ZQLib.h"

using engine::GameObject;
using engine::Vector3;

void ZQMissile::Begin(ZQObject* gShooter, GameObject* tDummy, Vector3 vTarget, const std::string& sztag) {
    if (ZQGlobal::g_GameStop) return;
    if (!Visible) Visible = engine::Handle<GameObject>(gameObject());
    m_vTarget = vTarget;
    m_bStop = false;
    Visible->SetActive(true);
    m_gShooter = engine::Handle<ZQObject>(gShooter);

    const Vector3 start = tDummy ? tDummy->transform().position() : gShooter ? gShooter->GetShootPos() : Vector3{};
    transform().position(start);
    const Vector3 d = vTarget - start;
    const float len = d.Magnitude();
    // A target on top of the start gives a zero direction instead of a division by zero; a NORMAL
    // missile then stays where it is.
    m_vDir = len <= 0.00001f ? Vector3{} : d / len;

    // The tag decides who is spared: mobs launch with "Mob", so their missiles pass through other
    // mobs.
    ZQLib::SetObjectTag(gameObject(), sztag);
    // straight up or down has no look rotation about the up axis
    if (len > 0.00001f && Vector3::Cross({0, 1, 0}, m_vDir).Magnitude() > 1e-6f)
        transform().rotation(engine::Quaternion::LookRotation(m_vDir));
    m_vStart = start;

    if (!m_szStartEffect.empty())
        if (auto* pool = ZQPoolManager::Instance())
            if (GameObject* fx = pool->GetPrefab(m_szStartEffect, Vector3::one(), nullptr))
                fx->transform().position(m_vStart);
    if (!m_szStartSound.empty())
        if (auto* res = ZQResourceManager::Instance()) res->Play2DSound(m_szStartSound);
    m_fSpeedDelta = 0;
}

void ZQMissile::Update() {
    if (ZQGlobal::g_GameStop || m_bStop) return;
    const float dt = engine::Time::deltaTime();
    switch (m_mType) {
        case MTYPE::NORMAL:
            transform().position(transform().position() + m_vDir * (m_fSpeed * dt));
            m_fSpeedDelta += dt * 0.5f;
            break;
        case MTYPE::FOLLOW: {
            // Covers a share of the remaining distance that depends on elapsed time, so the path
            // is the same at any frame rate: at speed 20 a 0.02 second frame covers about 5.6
            // percent, and one of 0.04 about 10.8 percent, the same as two short ones.
            const float f = std::clamp(1.0f - std::exp(-(m_fSpeed / 7.0f) * dt), 0.0f, 1.0f);
            transform().position(Vector3::Lerp(transform().position(), m_vTarget, f));
            break;
        }
        case MTYPE::LASER:
        case MTYPE::YUDO: break;
    }
}

void ZQMissile::OnTriggerEnter2D(engine::Collider2D* other) {
    if (ZQGlobal::g_GameStop || !other) return;
    GameObject* g = other->gameObject();
    if (g->tag() == gameObject()->tag()) return;
    auto* actor = g->GetComponent<ZQObject>();
    if (!actor) return;
    if (!m_szHitEffect.empty())
        if (auto* pool = ZQPoolManager::Instance())
            pool->RunParticle(nullptr, g->transform().position(), Vector3::one(), m_szHitEffect, 1.0f);
    actor->Hit(m_gShooter.Get());
}

void ZQMissile::RegisterTemplates() {
    struct Kind {
        const char* name;
        MTYPE type;
    };
    // the bosses' missiles of the mob sheet; the light ones home in
    static const Kind kKinds[] = {
        {"Sand", MTYPE::NORMAL},  {"Ice", MTYPE::NORMAL},   {"Fire", MTYPE::FOLLOW}, {"Light", MTYPE::FOLLOW},
        {"Wind", MTYPE::NORMAL},  {"Land", MTYPE::NORMAL},  {"Water", MTYPE::NORMAL}, {"Rock", MTYPE::NORMAL},
        {"Rift", MTYPE::FOLLOW},
    };
    // Each builder copies its Kind, since it can be called long after this loop has ended.
    for (const Kind& k : kKinds)
        engine::Templates::Register(std::string("Particle/Missile_") + k.name, [k](GameObject& root) {
            root.AddComponent<engine::ParticleSystem>();
            root.AddComponent<ParticleUtil>();
            auto* box = root.AddComponent<engine::BoxCollider2D>();
            box->isTrigger(true);
            box->size({0.4f, 0.4f});
            auto* missile = root.AddComponent<ZQMissile>();
            missile->m_mType = k.type;
            missile->m_szHitEffect = "Hit_1";
        });
}

namespace {

// The initializer runs as the program loads, which puts the templates in the registry without any
// explicit call; the value itself is not read.
[[maybe_unused]] const bool kTemplates = [] {
    ZQMissile::RegisterTemplates();
    return true;
}();

}  // namespace

ENGINE_NO_METHODS(ZQMissile)
