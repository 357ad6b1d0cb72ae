/*
 * Pays a returning player for the minutes away and lists what was paid. The login hook calls
 * Show(), which turns seconds into minutes and, if the hero qualifies, starts IRun() to wait for a
 * free screen. Opening then leads through OnOpen() to the popup, whose Open() calls ShowOpen()
 * back on the window; without a popup OnOpen() calls it directly. ShowOpen() computes, grants and
 * displays in one pass, guarded by m_bPaid, and Close() removes the window's object.
 */
#include "screens/idle/OffLineRewardDlg.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "battle/GamePlay.h"
#include "battle/ZQHero.h"
#include "data/ZQArrayManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQLocalization.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "ui/PopupUI.h"
#include "ui/ScreenHooks.h"
#include "ui/ViewBuilder.h"

namespace {

void SetText(const engine::Handle<ZQText>& t, const std::string& s) {
    if (auto* x = t.Get()) x->text(s);
}

std::string Whole(int64_t n) { return std::to_string(n); }

}  // namespace

void OffLineRewardDlg::Awake() {
    PopupWindow<OffLineRewardDlg>::Awake();
    ScreenHooks::ShowOffLineReward.Set(*this, [](OffLineRewardDlg& dlg, int offSec) { dlg.Show(offSec); });
}

// Whole minutes, rounded down: 3599 seconds give 59. From 36060 seconds, which is 601 minutes, the
// result is held at 600.
int OffLineRewardDlg::MinutesFor(int OffSec) { return OffSec < 36060 ? OffSec / 60 : 600; }

void OffLineRewardDlg::Show(int OffSec) {
    Minites = MinutesFor(OffSec);
    const ZQHero* hero = ZQHero::Instance();
    const int level = hero ? hero->NLevel() : 0;
    // Exactly 10 minutes, or 600 seconds, is enough while 599 seconds is not. Without a hero the
    // level counts as 0 and nothing is scheduled.
    if (level > 9 && Minites > 9) {
        m_Open = true;
        StartCoroutine(IRun());
    }
}

engine::Routine OffLineRewardDlg::IRun() {
    co_await engine::NextFrame{};
    // A missing page counts as not shown, so the wait goes on until one exists.
    co_await engine::WaitUntil([] {
        const GamePlay* page = GamePlay::Instance();
        return page && page->IsShow();
    });
    // A missing popup layer counts as free and does not hold the reward back.
    co_await engine::WaitWhile([] {
        const PopupUI* layer = PopupUI::Instance();
        return layer && layer->IsPopUp();
    });
    Open();
}

void OffLineRewardDlg::OnOpen() {
    // The popup's Open() calls ShowOpen() itself, so it is called here only when there is no
    // popup.
    if (auto* popup = OffLineRewardPopup::Instance()) popup->Open();
    else ShowOpen();
}

void OffLineRewardDlg::ShowOpen() {
    if (m_bPaid) {
        // a popup opened again shows what was paid, and pays nothing more
        engine::Log::Info("OffLineRewardDlg: the offline reward was already paid");
        return;
    }
    auto* coins = ZQCoinManager::Instance();
    const auto* profile = ZQHeroManager::Instance();
    const auto* tables = ZQArrayManager::Instance();
    // Tested before m_bPaid is set, so an attempt that fails here can still pay on a later
    // opening.
    if (!coins || !profile || !tables) {
        engine::Log::Warning("OffLineRewardDlg: no coins, profile or tables; nothing paid");
        return;
    }
    // Set before the first coin is added, so that a repeated call cannot grant twice.
    m_bPaid = true;
    // Widened to 64 bits so that the products below are not computed in int.
    const int64_t M = Minites;
    Stage = tables->GetStageData(profile->StageNumber(), ZQEnum::STAGETYPE::STAGE);
    const ZQLocalization* lang = ZQLocalization::Instance();
    SetText(InfoText, engine::Format("{0}:{1} minutes", lang ? lang->GetLanguage("자동사냥시간") : "자동사냥시간", M));

    const double goldRate = profile->GetGold(Stage.MintoGold);
    const double expRate = profile->GetExp(Stage.MintoExp);
    // The rate is cut to a whole number before multiplying: 12.7 a minute over 60 minutes pays
    // 720, not 762.
    const int64_t G = M * static_cast<int64_t>(std::trunc(goldRate));
    const int64_t X = M * static_cast<int64_t>(std::trunc(expRate));
    // A tenth of the whole-number product: a cube rate of 3.5 over 60 minutes gives 3 * 60 = 180
    // and pays 18.
    const auto Q = static_cast<int64_t>(
        std::trunc(static_cast<double>(M * static_cast<int64_t>(std::trunc(profile->GetCube(Stage.Cube)))) * 0.1));
    const int64_t gems = 5 * M;
    // Uses the stage's own experience rate, not the profile's. 600 minutes at 1000 give 300 + 1 =
    // 301; the added 1 keeps short absences from paying 0, and 3000 is the ceiling.
    const auto E = std::min<int64_t>(
        static_cast<int64_t>(std::trunc(static_cast<double>(M) * Stage.MintoExp * 0.0005 + 1)), 3000);
    // Each of the four kinds receives the full E, while the window shows E once.
    for (ZQEnum::COIN c : {ZQEnum::COIN::WIND, ZQEnum::COIN::FIRE, ZQEnum::COIN::LAND, ZQEnum::COIN::WATER})
        coins->AddCoin(c, static_cast<double>(E));
    coins->AddCoin(ZQEnum::COIN::GOLD, static_cast<double>(G));
    coins->AddCoin(ZQEnum::COIN::EXP, static_cast<double>(X));
    coins->AddCoin(ZQEnum::COIN::CUBE, static_cast<double>(Q));
    if (auto* icon = m_kWeapon.Get()) icon->SetImageByID(Stage.DropItem);
    // A drop rate of 0.25 over 60 minutes gives 15 + 1 = 16; the extra one means a low rate still
    // yields an item.
    const auto D = static_cast<int64_t>(std::trunc(profile->GetDropRate(Stage.DropRate) * static_cast<float>(M))) + 1;
    coins->AddCoin(ZQEnum::COIN::GEM, static_cast<double>(gems));

    SetText(m_kGem, Whole(gems));
    SetText(DropGold, Whole(G));
    SetText(DropExp, Whole(X));
    SetText(DropQube, Whole(Q));
    SetText(DropEquip, Whole(D));
    if (auto* inven = ZQInvenManager::Instance())
        if (auto* rec = inven->GetItem(Stage.DropItem)) rec->NCount(rec->NCount() + static_cast<double>(D));
    SetText(Optgem, Whole(E));
    // Shows the rate before it was cut, so it may not multiply up exactly to the total beside it.
    SetText(MintoGold, engine::FormatValue(goldRate, "F0") + "/m");
    SetText(MintoExp, engine::FormatValue(expRate, "F0") + "/m");
}

void OffLineRewardDlg::Close() {
    m_Open = false;
    // The popup is closed along with the window, whichever of the two the player dismissed.
    if (auto* popup = OffLineRewardPopup::Instance(); popup && popup->bShow) popup->Close();
    PopupWindow<OffLineRewardDlg>::Close();
    // Comes last, since the steps above still use the object.
    engine::Destroy(gameObject());
}

void OffLineRewardDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<OffLineRewardDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title", "오프라인 보상").Bind(&OffLineRewardDlg::m_kTitle);
    view.Label("InfoText").Bind(&OffLineRewardDlg::InfoText);
    view.Label("DropGold").Bind(&OffLineRewardDlg::DropGold);
    view.Label("DropExp").Bind(&OffLineRewardDlg::DropExp);
    view.Label("DropQube").Bind(&OffLineRewardDlg::DropQube);
    view.Label("DropEquip").Bind(&OffLineRewardDlg::DropEquip);
    view.Label("Gem").Bind(&OffLineRewardDlg::m_kGem);
    view.Label("Optgem").Bind(&OffLineRewardDlg::Optgem);
    view.Label("MintoGold").Bind(&OffLineRewardDlg::MintoGold);
    view.Label("MintoExp").Bind(&OffLineRewardDlg::MintoExp);
    view.Image<ZQImage>("Weapon").Bind(&OffLineRewardDlg::m_kWeapon);
    view.Button("OKBtn", "확인").Click("Close");
}

// The OK button finds Close by this name.
ENGINE_METHODS(OffLineRewardDlg, ENGINE_METHOD(OffLineRewardDlg, IRun), ENGINE_METHOD(OffLineRewardDlg, Close))

void OffLineRewardPopup::Open() {
    // An open popup is left alone, so it does not reach ShowOpen() a second time.
    if (bShow) return;
    PopupWindow<OffLineRewardPopup>::Open();
    if (auto* dlg = OffLineRewardDlg::Instance()) dlg->ShowOpen();
}

void OffLineRewardPopup::OnOK() {
    // The popup goes first, so the window's Close() should find it already hidden and not close it
    // again.
    Close();
    if (auto* dlg = OffLineRewardDlg::Instance(); dlg && dlg->bShow) dlg->Close();
}

void OffLineRewardPopup::BuildView(engine::GameObject& root) {
    ViewBuilder<OffLineRewardPopup> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title", "보상 획득");
    view.Button("OKBtn", "확인").Click("OnOK");
}

ENGINE_METHODS(OffLineRewardPopup, ENGINE_METHOD(OffLineRewardPopup, OnOK))
