/*
 * Carries one dropped gain from its spawn to its pickup. Switching on resets the item and kicks it
 * off, and SetCoin then loads and arms it, so the two must come in that order. From there Close is
 * reached through IRun, once the hero has passed, or through a touch of the hero's reach; m_bDrop
 * lets just the first of them count.
 */
#include "battle/DropItem.h"

#include "battle/DropCoinUI.h"
#include "battle/Pool_Lifetime.h"
#include "battle/ZQHero.h"
#include "battle/ZQPoolManager.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"
#include "engine/Runtime.h"

using engine::GameObject;

void DropItem::OnEnable() {
    // a switch-on is a new drop: whatever was watched before is not any more
    m_bDrop = false;
    if (auto* body = GetComponentInParent<engine::Rigidbody2D>()) {
        // a reused body would keep the fall it was closed in
        body->velocity({0, 0});
        body->AddForce({1, 2}, engine::ForceMode2D::Impulse);
    }
}

void DropItem::SetCoin(ZQEnum::COIN coin, int64_t amount) {
    m_Coin = coin;
    m_val = amount;
    m_bDrop = true;
    StopCoroutine("IRun");
    StartCoroutine("IRun");
}

engine::Routine DropItem::IRun() {
    for (;;) {
        ZQHero* hero = ZQHero::Instance();
        if (!hero) co_return;
        // Collected once the hero is further right: loot at x 3.0 goes when the hero stands at
        // 3.1, noticed at the next check, about 0.1 s later at most.
        if (transform().position().x < hero->transform().position().x) {
            Close();
            co_return;
        }
        co_await engine::WaitForSeconds(0.1f);
    }
}

void DropItem::Close() {
    if (!m_bDrop) return;
    m_bDrop = false;
    if (auto* pool = ZQPoolManager::Instance())
        pool->RunParticle(nullptr, transform().position(), {1, 1, 1}, "effect_gold", 0.3f);
    if (auto* feed = DropCoinUI::Instance()) feed->AddCoin(m_Coin, m_val);
    if (auto* life = GetComponentInParent<Pool_Lifetime>())
        life->Close();
    else
        gameObject()->SetActive(false);
    // A touch closes the item from outside IRun, whose loop could otherwise still be waiting.
    StopCoroutine("IRun");
}

void DropItem::RegisterTemplates() {
    // The same three names stand in DropCoinUI's table; a name changed in one place must change in
    // the other.
    for (const char* name : {"DropExp", "DropGold", "DropQube"}) {
        engine::Templates::Register(std::string("Particle/") + name, [](GameObject& root) {
            root.layer(engine::LayerMask::NameToLayer("DropItem"));
            auto* body = root.AddComponent<engine::Rigidbody2D>();
            body->gravityScale(1);
            auto* box = root.AddComponent<engine::BoxCollider2D>();
            box->isTrigger(true);
            box->size({0.4f, 0.4f});
            root.AddComponent<DropItem>();
        });
    }
}

namespace {

// The initializer does the registration during static initialization; the constant itself is not
// read.
[[maybe_unused]] const bool kTemplates = [] {
    DropItem::RegisterTemplates();
    return true;
}();

}  // namespace

ENGINE_METHODS(DropItem, ENGINE_METHOD(DropItem, IRun))
