/*
 * Runs both ends of a loot drop. DropCoin picks a template by currency, and DropLoot spawns it
 * through the pool and arms its DropItem; when that item closes, it calls AddCoin, which shows the
 * gain as a row. The rows are cloned once in Start and reused, with their active flag marking
 * which are taken. The anchors from BuildView hold the positions and scales that GetPos and
 * GetScale look up.
 */
#include "battle/DropCoinUI.h"

#include <cmath>
#include <limits>
#include <string>

#include "battle/DropItem.h"
#include "battle/DropItemSlotUI.h"
#include "battle/ZQPoolManager.h"
#include "battle/ZQStageManager.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "lib/ZQWhole.h"
#include "ui/ViewBuilder.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using ZQEnum::COIN;

namespace {

struct LootKind {
    const char* name;
    float height;
    float depth;
};

// A currency without an entry gives null, and DropCoin then shows nothing. The entries are static,
// so the returned pointer stays valid.
const LootKind* KindOf(COIN coin) {
    static const LootKind kExp{"DropExp", 0.4f, 1.2f};
    static const LootKind kGold{"DropGold", 1.3f, 0.0f};
    static const LootKind kCube{"DropQube", 0.4f, -2.2f};
    switch (coin) {
        case COIN::EXP: return &kExp;
        case COIN::GOLD: return &kGold;
        case COIN::CUBE: return &kCube;
        default: return nullptr;
    }
}

// Amounts are whole; a value past the 64-bit range is held at its edge.
int64_t WholeAmount(double amount) {
    if (std::isnan(amount)) return 0;
    // Slightly under 2^63, about 9.223e18: converting a double outside the 64-bit range is
    // undefined, so the edges are cut off first. 1e19 gives 9223372036854775807; NaN has already
    // become 0, which DropLoot skips.
    constexpr double kMax = 9.2e18;
    if (amount >= kMax) return std::numeric_limits<int64_t>::max();
    if (amount <= -kMax) return std::numeric_limits<int64_t>::min();
    return ZQWhole::ToLong(amount);
}

}  // namespace

void DropCoinUI::Start() {
    DropItemSlotUI* prefab = m_gPrfab.Get();
    if (!prefab) {
        engine::Log::Warning("DropCoinUI: no row template, the loot feed stays empty");
        return;
    }
    for (int i = 0; i < kRows; ++i) {
        GameObject* copy = engine::Instantiate(*prefab->gameObject(), gameObject());
        auto* row = copy ? copy->GetComponent<DropItemSlotUI>() : nullptr;
        // A failed copy is skipped, so m_gItems can hold fewer than kRows; GetNetItem therefore
        // also goes by its size.
        if (!row) continue;
        row->Create();
        copy->transform().localPosition({});
        copy->transform().localScale({1, 1, 1});
        m_gItems.emplace_back(row);
    }
    for (auto& h : m_gItems)
        if (auto* row = h.Get()) row->gameObject()->SetActive(false);
}

void DropCoinUI::DropCoin(float x, COIN coin, double amount) {
    if (const LootKind* kind = KindOf(coin)) DropLoot(x, coin, amount, kind->name, kind->height, kind->depth);
}

void DropCoinUI::DropLoot(float x, COIN coin, double amount, const char* name, float height, float depth) {
    const int64_t value = WholeAmount(amount);
    if (value == 0) return;
    auto* pool = ZQPoolManager::Instance();
    if (!pool) return;
    auto* stage = ZQStageManager::Instance();
    GameObject* ground = stage ? stage->GetStageTransform() : nullptr;
    const Vector3 at{x, height, depth};
    GameObject* loot = pool->RunParticle(ground, at, {1, 1, 1}, name, 60.0f);
    if (!loot) return;
    // Set again in world space, so the final place does not depend on the stage object the loot is
    // parented to.
    loot->transform().position(at);
    auto* item = loot->GetComponentInChildren<DropItem>(true);
    if (!item) {
        engine::Log::Warning(std::string("DropCoinUI: the loot template ") + name + " has no DropItem");
        return;
    }
    item->SetCoin(coin, value);
}

DropItemSlotUI* DropCoinUI::GetNetItem() {
    const std::size_t n = std::min<std::size_t>(m_gItems.size(), kShown);
    for (std::size_t i = 0; i < n; ++i)
        if (auto* row = m_gItems[i].Get(); row && !row->gameObject()->activeSelf()) return row;
    return nullptr;
}

void DropCoinUI::AddCoin(COIN coin, int64_t amount) {
    DropItemSlotUI* free = GetNetItem();
    if (!free) return;
    // Pushing before Begin keeps the new row from being moved along with the older ones. With rows
    // 0 to 2 showing, row 3 is taken and the others move on; with all five showing, the method has
    // already returned and nothing moves.
    for (auto& h : m_gItems)
        if (auto* row = h.Get()) row->NextMove();
    free->Begin(coin, amount);
}

Vector2 DropCoinUI::GetPos(int i) const {
    // Negative values are tested before the cast, which would turn -1 into a huge index.
    if (i < 0 || static_cast<std::size_t>(i) >= m_gDirs.size() || !m_gDirs[static_cast<std::size_t>(i)]) return {};
    return engine::RectTransform::Of(m_gDirs[static_cast<std::size_t>(i)].Get())->anchoredPosition();
}

float DropCoinUI::GetScale(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= m_gDirs.size() || !m_gDirs[static_cast<std::size_t>(i)]) return 1.0f;
    return m_gDirs[static_cast<std::size_t>(i)]->transform().localScale().x;
}

void DropCoinUI::BuildView(GameObject& root) {
    ViewBuilder<DropCoinUI> v(root);
    // a new row enters at the bottom; each push lifts it and shrinks it a little
    for (int i = 0; i < DropItemSlotUI::MaxLevel; ++i) {
        auto dir = v.root().Adopt(*engine::CreateUIObject("Dir" + std::to_string(i), &root));
        dir.Into(&DropCoinUI::m_gDirs, static_cast<std::size_t>(i));
        // Anchor 0 lies at y -200 with scale 1, anchor 2 at y -88 with scale 0.9.
        engine::RectTransform::Of(&dir.obj())->anchoredPosition({-380, -200 + 56.0f * static_cast<float>(i)});
        const float s = 1.0f - 0.05f * static_cast<float>(i);
        dir->transform().localScale({s, s, 1});
    }
    auto prefab = v.root().Adopt(*engine::CreateUIObject("DropItemSlot", &root));
    DropItemSlotUI::Build(prefab.obj());
    prefab.Bind(&DropCoinUI::m_gPrfab).Active(false);
}

ENGINE_NO_METHODS(DropCoinUI)
