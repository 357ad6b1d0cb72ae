/*
 * Trades gems for a full stat reset. OnClick checks that there is something to give back and then
 * requests the charge; the callback passed with it clears the levels and pays their sum out as
 * stat points.
 */
#include "screens/equip/StatClearDlg.h"

#include <string>

#include "data/ZQCoinManager.h"
#include "data/ZQInvenManager.h"
#include "engine/Log.h"
#include "ui/ViewBuilder.h"

// Null entries are skipped, and a missing inventory gives 0, which OnClick treats as nothing to
// reset.
int StatClearDlg::RefundPoints() {
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    int sum = 0;
    if (inven)
        for (const auto& r : inven->Stats)
            if (r) sum += r->NLevel();
    return sum;
}

void StatClearDlg::Open() {
    if (ZQText* t = m_ktext.Get()) t->text(std::to_string(Price));
    UpdateData();
    PopupWindow<StatClearDlg>::Open();
}

void StatClearDlg::OnClick() {
    auto* coins = ZQCoinManager::Instance();
    if (!coins) return;
    // gems for nothing back are not taken
    if (RefundPoints() <= 0) {
        engine::Log::Info("StatClearDlg: no stat level to give back, nothing reset");
        return;
    }
    // The handle lets the callback test whether the dialog still exists; the refund itself does
    // not depend on it.
    engine::Handle<StatClearDlg> self(this);
    coins->AddCoin(ZQEnum::COIN::GEM, -Price, [self] {
        ZQInvenManager* inven = ZQInvenManager::Instance();
        auto* pay = ZQCoinManager::Instance();
        if (!inven || !pay) return;
        int sum = 0;
        for (const auto& r : inven->Stats) {
            if (!r) continue;
            // Each level is added before it is cleared: levels 3, 0 and 5 pay back 8 points.
            sum += r->NLevel();
            r->NLevel(0);
        }
        pay->AddCoin(ZQEnum::COIN::STATSPOINT, sum);
        if (self) self->Close();
    });
}

void StatClearDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<StatClearDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title", "스탯 초기화");
    view.Label("Message", "모든 스탯을 초기화하고 스탯 포인트를 돌려받습니다");
    auto ok = view.Button("OKBtn", "초기화").Click("OnClick");
    ok.Label("Price").Bind(&StatClearDlg::m_ktext);
    view.Button("CloseBtn", "닫기").Click("OnExit");
}

ENGINE_METHODS(StatClearDlg, ENGINE_METHOD(StatClearDlg, OnClick))
