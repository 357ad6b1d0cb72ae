/*
 * Runs one use of a pooled effect clone, from switch-on to its return to the pool. Begin resets
 * the particles and trails, places the clone on its parent and starts a coroutine that either
 * waits or flies towards a target. Both end in Expire, which runs the callback before Close parks
 * the clone, inactive, under the pool manager.
 */
#include "battle/Pool_Lifetime.h"

#include "battle/ZQPoolManager.h"
#include "engine/ParticleSystem.h"
#include "engine/Runtime.h"
#include "engine/TrailRenderer.h"

using engine::GameObject;
using engine::Vector3;

void Pool_Lifetime::Begin(GameObject* parent, ZQEnum::POOLTYPE kind, float lifetime, CloseFunction cb,
                          Vector3 scale, GameObject* target, float speed) {
    m_Type = kind;
    m_fLifetime = lifetime;
    CBFunc = std::move(cb);

    GameObject* self = gameObject();
    // what reacts to the switch-on (speeds, loot set-up) runs before the placing below
    self->SetActive(true);
    for (auto* trail : GetComponentsInChildren<engine::TrailRenderer>()) trail->Clear();
    for (auto* ps : GetComponentsInChildren<engine::ParticleSystem>()) {
        ps->trails().enabled(false);
        ps->trails().ratio(0.5f);
        ps->Clear();
        ps->Stop();
        ps->Play();
    }

    self->SetParent(parent, true);
    transform().localScale(scale);
    transform().localPosition({});
    transform().SetAsLastSibling();

    // With lifetime 0 no countdown starts: the clone stays until Close is called, and the callback
    // is not run from here.
    if (m_fLifetime == 0) return;
    // A countdown left from an earlier Begin would otherwise end this use too soon.
    StopAllCoroutines();
    if (target)
        StartCoroutine(IMoveRun(engine::Handle<GameObject>(target), speed));
    else
        StartCoroutine(IRun());
}

bool Pool_Lifetime::IsClose() const { return !gameObject()->activeSelf(); }

void Pool_Lifetime::Close() {
    if (auto* pool = ZQPoolManager::Instance()) gameObject()->SetParent(pool->gameObject(), true);
    gameObject()->SetActive(false);
}

void Pool_Lifetime::Expire() {
    if (CBFunc) {
        auto cb = CBFunc;  // the callback may begin this clone anew
        cb(gameObject());
    }
    Close();
}

engine::Routine Pool_Lifetime::IRun() {
    co_await engine::WaitForSeconds(m_fLifetime);
    Expire();
}

// Time alone ends the flight, not arrival: speed 10 over 0.5 seconds covers about 5 units, however
// far the target is. The handle is read one frame later, and if the target is gone by then the
// clone closes without its callback.
engine::Routine Pool_Lifetime::IMoveRun(engine::Handle<GameObject> target, float speed) {
    co_await engine::NextFrame();
    GameObject* t = target.Get();
    if (!t) {
        Close();
        co_return;
    }
    const Vector3 delta = t->transform().position() - transform().position();
    // fixed from here on: the flight does not follow a moving target
    const Vector3 dir = delta.Magnitude() <= 0.00001f ? Vector3{} : delta / delta.Magnitude();
    const double start = engine::Time::timeAsDouble();
    for (;;) {
        if (engine::Time::timeAsDouble() - start >= m_fLifetime) {
            Expire();
            co_return;
        }
        transform().position(transform().position() + dir * (speed * engine::Time::deltaTime()));
        co_await engine::NextFrame();
    }
}

ENGINE_NO_METHODS(Pool_Lifetime)
