/*
 * Turns a click on the ad button into gold. OnClick hides the ADMobmgr view and hands ZQADManager
 * a callback; that callback opens a reward popup, and the popup's own callback pays the gold,
 * counts the ad and saves. Without the popup nothing is paid.
 */
#include "net/ZQAdMob.h"

#include "data/ZQCoinManager.h"
#include "data/ZQEnum.h"
#include "data/ZQPlayerPrefs.h"
#include "engine/Log.h"
#include "net/ADMobmgr.h"
#include "net/ZQADManager.h"
#include "net/ZQSocketManager.h"
#include "ui/ScreenHooks.h"

// The amount is GetCoinbyMin times Minpergold: a result of 200 gives 3000 with the default 15.
// Without a coin manager it is 0.
double ZQAdMob::GetGold() const {
    const ZQCoinManager* coins = ZQCoinManager::Instance();
    return coins ? coins->GetCoinbyMin(ZQEnum::COIN::GOLD) * static_cast<double>(Minpergold) : 0.0;
}

void ZQAdMob::OnClick() {
    if (ADMobmgr* mgr = ADMobmgr::Instance()) mgr->Hide();
    ZQADManager* ads = ZQADManager::Instance();
    if (!ads) return;
    engine::Handle<ZQAdMob> self(this);
    // The callback can run long after the click, so it holds a handle and stops if this object has
    // gone.
    ads->RewardShow([self] {
        ZQAdMob* mob = self.Get();
        if (!mob) return;
        const bool shown = ScreenHooks::ShowRewardPop(5, "광고몬스터 등장", "", "", 0, 0, mob->GetGold(), [self] {
            ZQAdMob* m = self.Get();
            ZQCoinManager* coins = ZQCoinManager::Instance();
            if (!m || !coins) return;
            // the gold of this moment, not of when the popup opened
            coins->AddCoin(ZQEnum::COIN::GOLD, m->GetGold(), nullptr, nullptr, m->m_gTarget.Get());
            ZQPlayerPrefs::SetInt("ADMOBManagerCount", ZQPlayerPrefs::GetInt("ADMOBManagerCount") + 1);
            // saved once the gold is in
            if (ZQSocketManager* requests = ZQSocketManager::Instance()) requests->SaveGameData();
        });
        if (!shown) engine::Log::Warning("ad monster: no reward popup to pay through");
    });
}

ENGINE_METHODS(ZQAdMob, ENGINE_METHOD(ZQAdMob, OnClick))
