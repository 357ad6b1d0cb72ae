/*
 * Throws coins out of a target and then draws them into the hero. Play places the container on the
 * target and starts IRun, which goes through gathering, burst, halt and pull with waits between
 * them. The small methods reach the coins through EachCoin, and their order lives in IRun alone.
 * With the default times the pull begins about 1.21 s after Play and lasts about a second.
 */
#include "battle/CoinBomb.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/ZQHero.h"
#include "engine/Device.h"
#include "engine/Rigidbody2D.h"
#include "engine/Runtime.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// An empty container handle makes the walk a no-op, so callers need no check of their own.
template <class F>
void EachCoin(GameObject* dir, F&& f) {
    if (!dir) return;
    for (const auto& coin : dir->children()) f(*coin);
}

}  // namespace

void CoinBomb::Start() {
    if (GameObject* dir = m_gDir.Get()) dir->SetActive(false);
}

void CoinBomb::Play(GameObject* target) {
    GameObject* dir = m_gDir.Get();
    if (!dir || !target) return;
    dir->SetActive(true);
    dir->transform().position(target->transform().position());
    m_gTarget = engine::Handle<GameObject>(target);
    StopCoroutine("IRun");
    StartCoroutine("IRun");
}

void CoinBomb::PosReset() {
    EachCoin(m_gDir.Get(), [](GameObject& coin) { coin.transform().localPosition({}); });
}

void CoinBomb::Explosion() {
    // the target may be gone by now (a boss fades out): the burst stays where it began
    const float baseX = m_gTarget ? m_gTarget->transform().position().x : 0.0f;
    EachCoin(m_gDir.Get(), [&](GameObject& coin) {
        coin.transform().localPosition({});
        auto* body = coin.GetComponent<engine::Rigidbody2D>();
        if (!body) return;
        // Between bursts the bodies rest outside the simulation, put there by BuildView or
        // ExplosionStop2, so each is switched on before its impulse.
        body->simulated(true);
        const float x = engine::Device::RandomRange(fMinX, fMaxX) + baseX;
        const float up = engine::Device::RandomRange(fMinUp, fMaxUp);
        body->AddForce({x, up}, engine::ForceMode2D::Impulse);
    });
}

void CoinBomb::ExplosionStop() {
    EachCoin(m_gDir.Get(), [](GameObject& coin) {
        if (auto* body = coin.GetComponent<engine::Rigidbody2D>()) {
            body->velocity({0, 0});
            body->angularVelocity(0);
        }
    });
}

// Besides halting the coins this takes them out of the physics step; the pull in IRun then sets
// positions directly, with no gravity working against it.
void CoinBomb::ExplosionStop2() {
    ExplosionStop();
    EachCoin(m_gDir.Get(), [](GameObject& coin) {
        if (auto* body = coin.GetComponent<engine::Rigidbody2D>()) body->simulated(false);
    });
}

engine::Routine CoinBomb::IRun() {
    PosReset();
    co_await engine::NextFrame{};
    Explosion();
    co_await engine::WaitForSeconds(TIME1);
    ExplosionStop();
    co_await engine::WaitForSeconds(TIME3);
    ExplosionStop2();
    const double start = engine::Time::timeAsDouble();
    co_await engine::NextFrame{};
    for (;;) {
        if (ZQHero* hero = ZQHero::Instance()) {
            const Vector3 p = hero->GetPosition();
            // The exponential keeps the pull independent of the frame rate: SPEED 12 at 1/60 s
            // gives k = 1 - e^-0.2, about 0.18, and two such frames leave the same e^-0.4 of the
            // distance to a still hero as one frame of 1/30 s.
            const float k = std::clamp(1.0f - std::exp(-SPEED * engine::Time::deltaTime()), 0.0f, 1.0f);
            EachCoin(m_gDir.Get(), [&](GameObject& coin) {
                const Vector3 q = coin.transform().position();
                coin.transform().position(q + (p - q) * k);
            });
        }
        // The clock runs on even while there is no hero, so the coins are put away after TIME2
        // regardless.
        if (engine::Time::timeAsDouble() - start > TIME2) {
            if (GameObject* dir = m_gDir.Get()) dir->SetActive(false);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void CoinBomb::BuildView(GameObject& root) {
    auto* bomb = root.AddComponent<CoinBomb>();
    GameObject* dir = GameObject::Create("Coins", &root);
    for (int i = 0; i < 12; ++i) {
        GameObject* coin = GameObject::Create("Coin" + std::to_string(i), dir);
        coin->AddComponent<engine::Rigidbody2D>()->simulated(false);
    }
    bomb->m_gDir = engine::Handle<GameObject>(dir);
}

ENGINE_METHODS(CoinBomb, ENGINE_METHOD(CoinBomb, IRun))
