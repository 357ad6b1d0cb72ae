/*
 * Colors a price label white while the player's gold covers it and red otherwise. OnEnable starts
 * IRun, which repeats Check every quarter second; Check finds the item through the row and list
 * above the label and reads the price back from the label's own text.
 */
#include "ui/TextGoldColor.h"

#include <cmath>
#include <cstdint>

#include "data/ZQCoinManager.h"
#include "data/ZQInvenManager.h"
#include "lib/ZQLib.h"
#include "lib/ZQWhole.h"
#include "screens/inven/InvenSlot.h"
#include "ui/ScrollListUI.h"
#include "ui/ZQText.h"

ENGINE_METHODS(TextGoldColor, ENGINE_METHOD(TextGoldColor, IRun))

namespace {

// Cut to a whole 64-bit number; a value out of range takes the nearest end.
int64_t Whole(double v) {
    // NaN fails both range tests below, so it has to be caught first.
    if (std::isnan(v)) return 0;
    if (v >= 9.2e18) return INT64_MAX;
    if (v <= -9.2e18) return INT64_MIN;
    return ZQWhole::ToLong(v);
}

}  // namespace

void TextGoldColor::OnEnable() { StartCoroutine("IRun"); }

engine::Routine TextGoldColor::IRun() {
    for (;;) {
        co_await engine::WaitForSeconds(0.25f);
        Check();
    }
}

void TextGoldColor::Check() {
    auto* text = GetComponent<ZQText>();
    if (!text) return;
    auto* row = GetComponentInParent<InvenSlot>();
    auto* list = GetComponentInParent<ScrollListUI>();
    if (!row || !list) return;
    const int item = list->GetInt(row->m_nNumber, "item");
    if (item <= 0) return;
    const double price = ZQLib::ConvertDouble(text->text());
    auto* inven = ZQInvenManager::Instance();
    auto* coins = ZQCoinManager::Instance();
    const ZQStruct::SLOTITEM* record = inven ? inven->GetItem(item) : nullptr;
    if (!record || !record->ItemData() || !coins) return;
    // Prices in other coins keep the color they already have.
    if (record->ItemData()->CoinType != static_cast<int>(ZQEnum::COIN::GOLD)) return;
    // Both sides lose their fractions first: 99.2 gold against a price of 99.8 compares 99 with 99
    // and counts as affordable.
    const bool affordable = Whole(coins->GetCoin(ZQEnum::COIN::GOLD)) >= Whole(price);
    text->color(affordable ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0, 0, 1});
}
