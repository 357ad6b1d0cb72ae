/*
 * Shows the price and unlock level of the next loadout slot and sells it for emeralds. UpdateData
 * looks both up by the current slot count and keeps them; OnClick charges the stored price, so
 * UpdateData has to run before a sale. The slot is added in the payment's callback, not in the
 * click itself.
 */
#include "screens/skill/SkillADDDlg.h"

#include <string>

#include "data/ZQArrayManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQLocalization.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "net/FirebaseManager.h"
#include "ui/ViewBuilder.h"

namespace {

// Matches ActiveSlot::UpdateData, where a count above 9 means no slot is left to buy; change both
// together.
constexpr int kMaxSlots = 10;

int SlotCount() {
    const auto* hero = ZQHeroManager::Instance();
    return hero ? hero->ActiveSkillCount : 0;
}

}  // namespace

void SkillADDDlg::Open() { WindowUIX<SkillADDDlg>::Open(); }

void SkillADDDlg::UpdateData() {
    const int count = SlotCount();
    const auto* table = ZQArrayManager::Instance();
    // The count of open slots is also the lookup key for the next one. Without a table the price
    // is 0, which OnClick refuses to sell.
    Coin = table ? table->GetSkillADDSlotCoin(count) : 0;
    Level = table ? table->GetSkillADDLevel(count) : 0;
    if (auto* t = m_kPrice.Get()) t->text(std::to_string(Coin));
    if (auto* t = m_Title.Get()) {
        const std::string key = "플레이어 레벨 {0}에 자동으로 잠금 해제";
        const auto* loc = ZQLocalization::Instance();
        // The level goes in after translation, so a translated text has to keep {0}.
        t->text(engine::Format(loc ? loc->GetLanguage(key) : key, Level));
    }
    WindowUIX<SkillADDDlg>::UpdateData();
}

void SkillADDDlg::OnClick() {
    const int count = SlotCount();
    // no eleventh slot, and no slot for nothing where the price table ends
    if (count >= kMaxSlots) {
        engine::Log::Info("skill slots: all " + std::to_string(count) + " open, nothing to buy");
    } else if (Coin <= 0) {
        engine::Log::Warning("skill slots: no price for slot " + std::to_string(count + 1) + ", not sold");
    } else if (auto* coins = ZQCoinManager::Instance()) {
        // A negative amount spends: a price of 300 is passed as -300. The callback captures
        // nothing, so it does not depend on this window, which closes right after.
        coins->AddCoin(ZQEnum::COIN::EMERALD, -Coin, [] {
            auto* inven = ZQInvenManager::Instance();
            if (!inven) return;
            inven->AddActiveSkill();
            FirebaseManager::LogEvent("SKILL_ADD", "확장", std::to_string(SlotCount()));
        });
    }
    Close();
}

void SkillADDDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<SkillADDDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title").Bind(&SkillADDDlg::m_Title);
    auto buy = view.Button("BuyBtn", "").Click("OnClick");
    buy.Child("Label").Bind(&SkillADDDlg::m_kPrice);
    view.Button("CloseBtn", "닫기").Click("Close");
}

ENGINE_METHODS(SkillADDDlg, ENGINE_METHOD(SkillADDDlg, OnClick))
