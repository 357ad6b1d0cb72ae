#include "screens/reward/RewardPopDlg.h"

#include <utility>

#include "ui/ScreenHooks.h"
#include "ui/ViewBuilder.h"

void RewardPopDlg::Awake() {
    PopupWindow<RewardPopDlg>::Awake();
    ScreenHooks::ShowRewardPop.Set(
        *this, [](RewardPopDlg& dlg, int num, const std::string& title, const std::string& subtitle,
                  const std::string& skin, int gem, int emerald, double gold, CallBackFunction closefunc) {
            dlg.Show(num, title, subtitle, skin, gem, emerald, gold, std::move(closefunc));
        });
}

void RewardPopDlg::Show(int num, const std::string& sztitle, const std::string& szsubtitle,
                        const std::string& szSkin, int Gem, int Emerald, double Gold, CallBackFunction closefunc) {
    StartCoroutine(IStart(Content{num, sztitle, szsubtitle, szSkin, Gem, Emerald, Gold}, std::move(closefunc)));
}

engine::Routine RewardPopDlg::IStart(Content content, CallBackFunction closefunc) {
    co_await engine::WaitForSeconds(0.5f);
    CloseFuction = std::move(closefunc);
    m_kShown = std::move(content);
    Open();
}

void RewardPopDlg::Close() {
    // the window's close stops its routines: an early close must not lose the open
    if (!bShow) return;
    PopupWindow<RewardPopDlg>::Close();
}

void RewardPopDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<RewardPopDlg> v(root);
    v.Node("View").Visible();
}

ENGINE_NO_METHODS(RewardPopDlg)
