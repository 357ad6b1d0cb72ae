/*
 * Changes balances in the inventory records and measures what the hunt earns. Record turns a
 * currency into its item record; AddCoin, AddGoodsByItem and SetCoin write the new count there,
 * then fire UpdateEvent, then run the callback, so both find the new amount. Separately, m_Coins
 * adds up what AddCoinByMob reports, and the IPlayCoin coroutine compares it over 60-second
 * windows to fill the per-minute figures and pay out element stones.
 */
#include "data/ZQCoinManager.h"

#include <cmath>

#include "battle/GamePlay.h"
#include "data/ZQArrayManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQResourceManager.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "lib/ZQLib.h"
#include "lib/ZQWhole.h"
#include "ui/CoinMoveUI.h"
#include "ui/NoticeMessage.h"

using ZQEnum::COIN;
using ZQStruct::SLOTITEM;

namespace {

std::string Localize(const std::string& text) { return ZQLib::g_Localize ? ZQLib::g_Localize(text) : text; }

// For these ids AddGoodsByItem also reads the amount as a number of days.
bool IsTimedGood(int item) { return item == 271 || item == 378 || item == 379; }

}  // namespace

SLOTITEM* ZQCoinManager::Record(COIN ntype) const {
    auto* inven = ZQInvenManager::Instance();
    return inven ? inven->GetItem(ZQEnum::CoinItem(ntype)) : nullptr;
}

double ZQCoinManager::GetCoin(COIN ntype) const {
    SLOTITEM* r = Record(ntype);
    return r ? r->NCount() : 0.0;
}

bool ZQCoinManager::AddCoin(COIN ntype, double val, CallBackFunction func, CallBackFunction Failfunc,
                            engine::GameObject* gMoveFrom) {
    SLOTITEM* r = Record(ntype);
    if (!r) return false;
    if (val >= 0) {
        r->MaxValue += 2 * val;
    } else if (GetCoin(ntype) + val < 0) {
        // Paying the exact balance is allowed: 100 - 100 = 0 passes, while 100 - 101 is refused
        // here with the record untouched and no UpdateEvent.
        std::string notice =
            engine::Replace(Localize("[{0}] 부족합니다!"), "{0}", Localize(ZQGlobal::GetCoinStr(ntype)));
        NoticeMessage::Show(notice);
        if (Failfunc) Failfunc();
        if (auto* res = ZQResourceManager::Instance()) res->Play2DSound("UI_재화부족");
        return false;
    }
    // the source may go while the listeners and func run
    const engine::Handle<engine::GameObject> from(gMoveFrom);
    r->NCount(r->NCount() + val);
    UpdateEvent();
    if (func) func();
    if (from)
        if (auto* flight = CoinMoveUI::Instance()) flight->Begin(static_cast<int>(ntype), from.Get());
    return true;
}

void ZQCoinManager::AddGoodsByItem(int item, double val, CallBackFunction func) {
    if (item == 0 || val == 0) return;
    auto* inven = ZQInvenManager::Instance();
    SLOTITEM* r = inven ? inven->GetItem(item) : nullptr;
    if (!r) return;
    r->NCount(r->NCount() + val);
    r->MaxValue += val;
    if (IsTimedGood(item)) {
        // days count from today for a new or expired good, and add up for a running one
        int from = std::max(r->DAYCOUNT(), ZQGlobal::DAYCOUNT);
        // With today at 100 and val 30, a good that ran out on day 90 now runs to 130, and one
        // running to 110 goes to 140.
        r->DAYCOUNT(from + ZQWhole::ToInt(val));
    }
    UpdateEvent();
    if (func) func();
    if (item == ZQEnum::CoinItem(COIN::OPTION)) {
        // This item is a bundle: the four element records grow by the same val as its own.
        for (COIN stone : {COIN::FIRE, COIN::LAND, COIN::WATER, COIN::WIND})
            if (SLOTITEM* s = Record(stone)) s->NCount(s->NCount() + val);
    }
}

void ZQCoinManager::SetCoin(COIN ntype, double val, CallBackFunction func) {
    // Overwrites the count and leaves MaxValue alone; the event and func follow even without a
    // record.
    if (SLOTITEM* r = Record(ntype)) r->NCount(val);
    UpdateEvent();
    if (func) func();
}

void ZQCoinManager::AddCoinByMob(COIN ntype, double val) {
    int i = static_cast<int>(ntype);
    // A running total for the statistics, apart from the balance. Numbers outside the slots are
    // dropped.
    if (i >= 0 && i < kCoinSlots) m_Coins[static_cast<std::size_t>(i)] += val;
}

double ZQCoinManager::GetCoinbyMin(COIN ntype) const {
    int i = static_cast<int>(ntype);
    return i >= 0 && i < kCoinSlots ? m_CoinsMin[static_cast<std::size_t>(i)] : 0.0;
}

double ZQCoinManager::StonesPerMinute(int mintoExp) {
    // For 3000 experience: 3000 * 0.0005 + 1 = 2.5, cut to 2, doubled to 4. An income of 0 still
    // gives 2.
    return 2.0 * std::trunc(static_cast<float>(mintoExp) * 0.0005f + 1.0f);
}

void ZQCoinManager::Create() {
    ZQManager<ZQCoinManager>::Create();
    StartCoroutine("IPlayCoin");
}

engine::Routine ZQCoinManager::IPlayCoin() {
    std::array<double, kCoinSlots> snapshot{};
    for (;;) {
        auto* page = GamePlay::Instance();
        if (!ZQHeroManager::Instance() || !page || !page->IsShow() || page->StageType != 0) {
            // Without this wait the loop would spin and never give control back while no hunt is
            // on screen.
            co_await engine::NextFrame();
            continue;
        }
        const int drops = m_nEquipItemCount;
        // the stage the hunt has reached
        int stage = ZQWhole::ToInt(GetCoin(COIN::STAGE));
        double g = 0;
        if (auto* tables = ZQArrayManager::Instance())
            g = StonesPerMinute(tables->GetStageData(stage, ZQEnum::STAGETYPE::STAGE).MintoExp);
        // Kept from before the wait, so the difference afterwards is this minute's income. The
        // rate g is fixed by now too, by the stage the minute began on.
        snapshot = m_Coins;
        const int kills = m_MobCount;
        co_await engine::WaitForSeconds(60.0f);
        for (int i = 0; i < kCoinSlots; ++i) {
            auto k = static_cast<std::size_t>(i);
            // Keeps the best minute: 500 followed by 300 stays 500. The mob and item counts below
            // hold the latest minute instead.
            m_CoinsMin[k] = std::max(m_CoinsMin[k], m_Coins[k] - snapshot[k]);
        }
        m_MobCountMin = m_MobCount - kills;
        for (COIN stone : {COIN::WIND, COIN::FIRE, COIN::LAND, COIN::WATER}) AddCoin(stone, g);
        m_nEquipItemCountbyMin = m_nEquipItemCount - drops;
        co_await engine::NextFrame();
    }
}

ENGINE_METHODS(ZQCoinManager, ENGINE_METHOD(ZQCoinManager, IPlayCoin))
