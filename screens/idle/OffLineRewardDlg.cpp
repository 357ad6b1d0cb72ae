#include "screens/idle/OffLineRewardDlg.h"

#include "battle/GamePlay.h"
#include "battle/ZQHero.h"
#include "ui/PopupUI.h"
#include "ui/ScreenHooks.h"
#include "ui/ViewBuilder.h"

void OffLineRewardDlg::Awake() {
    PopupWindow<OffLineRewardDlg>::Awake();
    ScreenHooks::ShowOffLineReward.Set(*this, [](OffLineRewardDlg& dlg, int offSec) { dlg.Show(offSec); });
}

void OffLineRewardDlg::Show(int OffSec) {
    // at most 600 minutes are paid
    Minites = OffSec < 36060 ? OffSec / 60 : 600;
    const ZQHero* hero = ZQHero::Instance();
    const int level = hero ? hero->NLevel() : 0;
    if (level > 9 && Minites > 9) {
        m_Open = true;
        StartCoroutine(IRun());
    }
}

engine::Routine OffLineRewardDlg::IRun() {
    co_await engine::NextFrame{};
    co_await engine::WaitUntil([] {
        const GamePlay* page = GamePlay::Instance();
        return page && page->IsShow();
    });
    co_await engine::WaitWhile([] {
        const PopupUI* layer = PopupUI::Instance();
        return layer && layer->IsPopUp();
    });
    Open();
}

void OffLineRewardDlg::Close() {
    m_Open = false;
    PopupWindow<OffLineRewardDlg>::Close();
}

void OffLineRewardDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<OffLineRewardDlg> v(root);
    v.Node("View").Visible();
}

ENGINE_METHODS(OffLineRewardDlg, ENGINE_METHOD(OffLineRewardDlg, IRun))
