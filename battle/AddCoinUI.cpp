/*
 * Keeps the latest coin gains and redraws the slots from them, newest first, each time AddCoin
 * appends one. DropCoin does not touch that list; it starts a loot drop for three coin kinds and
 * ignores the others.
 */
#include "battle/AddCoinUI.h"

#include "battle/CoinSlotUI.h"
#include "battle/DropCoinUI.h"
#include "engine/Runtime.h"

using ZQEnum::COIN;

void AddCoinUI::AddCoin(COIN coin, int64_t amount) {
    m_kData.push_back(std::make_shared<CData>(CData{coin, amount, engine::Time::time()}));
    UpdateData();
    if (m_kData.size() > kKeep) m_kData.erase(m_kData.begin());
}

// Clearing every slot first leaves those beyond the end of the list cleared.
void AddCoinUI::UpdateData() {
    for (auto& h : m_kCoins)
        if (auto* slot = h.Get()) slot->Clear();
    std::size_t i = 0;
    for (auto it = m_kData.rbegin(); it != m_kData.rend() && i < m_kCoins.size(); ++it, ++i)
        if (auto* slot = m_kCoins[i].Get()) slot->AddCoin(*it);
}

void AddCoinUI::DropCoin(float x, COIN coin, double amount) {
    switch (coin) {
        case COIN::EXP: DropCoinUI::DropLoot(x, coin, amount, "DropExp", 0.3f, -2.2f); break;
        case COIN::CUBE: DropCoinUI::DropLoot(x, coin, amount, "DropQube", 0.4f, -2.2f); break;
        case COIN::GOLD: DropCoinUI::DropLoot(x, coin, amount, "DropGold", 0.5f, -2.2f); break;
        default: break;
    }
}

ENGINE_NO_METHODS(AddCoinUI)
