#include "screens/reward/RewardPopDlg.h"

#include <utility>

void RewardPopDlg::Show(int num, const std::string& sztitle, const std::string& szsubtitle,
                        const std::string& szSkin, int Gem, int Emerald, double Gold, CallBackFunction closefunc) {
    StartCoroutine(IStart(Content{num, sztitle, szsubtitle, szSkin, Gem, Emerald, Gold}, std::move(closefunc)));
}

engine::Routine RewardPopDlg::IStart(Content content, CallBackFunction closefunc) {
    co_await engine::WaitForSeconds(0.5f);
    CloseFuction = std::move(closefunc);
    m_kShown = std::move(content);
    bShow = true;
}

void RewardPopDlg::Close() {
    bShow = false;
    auto cb = std::move(CloseFuction);
    CloseFuction = nullptr;
    if (cb) cb();
}

ENGINE_METHODS(RewardPopDlg, ENGINE_METHOD(RewardPopDlg, Close))
