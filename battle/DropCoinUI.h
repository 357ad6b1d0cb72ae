#pragma once
#include <cstdint>
#include <vector>

#include "data/ZQEnum.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "ui/ZQSingleton.h"

class DropItemSlotUI;

// The loot that flies out of a killed mob and the loot feed: a short column
// of rows that shows the latest gains and fades them out.
class DropCoinUI : public ZQSingleton<DropCoinUI> {
    ENGINE_COMPONENT(DropCoinUI, ZQSingleton<DropCoinUI>)
public:
    static constexpr int kRows = 30;
    // Only this many rows ever show.
    static constexpr int kShown = 5;

    // Anchor i: the anchored position and scale of a row pushed i times.
    std::vector<engine::Handle<engine::GameObject>> m_gDirs;
    // The row template.
    engine::Handle<DropItemSlotUI> m_gPrfab;
    // The rows made at start, in the order made.
    std::vector<engine::Handle<DropItemSlotUI>> m_gItems;

    void Start() override;

    // Shows one yield dropping at world x; the balance is already paid.
    void DropCoin(float x, ZQEnum::COIN coin, double amount);
    // A loot object of the template at (x, height, depth) on the ground
    // layer, holding the currency and amount; nothing for an amount of 0.
    static void DropLoot(float x, ZQEnum::COIN coin, double amount, const char* name, float height, float depth);
    // One gain in the feed; not shown while five rows show.
    void AddCoin(ZQEnum::COIN coin, int64_t amount);
    // The first row off among the first five, or nothing.
    DropItemSlotUI* GetNetItem();
    // Anchor i's anchored position and x scale; an anchor that is not there
    // gives the origin and 1.
    engine::Vector2 GetPos(int i) const;
    float GetScale(int i) const;

    // Eight anchors, going down and shrinking, and the row template (a
    // registered view tree).
    static void BuildView(engine::GameObject& root);
};
