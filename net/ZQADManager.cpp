#include "net/ZQADManager.h"

#include <utility>

#include "data/ZQInvenManager.h"
#include "engine/Log.h"
#include "engine/Format.h"
#include "screens/quest/TutoQuestDlg.h"
#include "ui/NoticeMessage.h"

namespace {

// The daily ad quest and the tutorial's ad count go up for a reward given.
void CountAd() {
    if (ZQInvenManager* inven = ZQInvenManager::Instance()) inven->DayQuest_Add(2);
    TutoQuestDlg::ADCount += 1;
}

}  // namespace

void ZQADManager::Start() {
    if (adUnitId.empty()) adUnitId = kDefaultAdUnit;
    ReloadAd();
}

void ZQADManager::Subscribe(engine::RewardedAd& ad, int which) {
    engine::Handle<ZQADManager> self(this);
    ad.OnUserEarnedReward = [self, which](const engine::Reward& reward) {
        if (ZQADManager* m = self.Get()) m->HandleUserEarnedReward(which, reward);
    };
    ad.OnAdClosed = [self, which] {
        if (ZQADManager* m = self.Get()) m->HandleRewardedAdClosed(which);
    };
}

void ZQADManager::ReloadAd() {
    // the old ad is dropped; what it still reports finds no action of its show
    rewardedAd = std::make_shared<engine::RewardedAd>(adUnitId);
    Subscribe(*rewardedAd, ++m_nAds);
    rewardedAd->LoadAd(engine::AdRequest::Default());
}

bool ZQADManager::IsLoaded() const { return rewardedAd && rewardedAd->IsLoaded(); }

void ZQADManager::RewardShow(CallBackFunction func) {
    CBReward = std::move(func);
    m_nShowing = 0;
    ZQInvenManager* inven = ZQInvenManager::Instance();
    if (inven && inven->IsADUser()) {
        CountAd();
        NoticeMessage::Show("광고제거효과가 적용 되었습니다.");
        if (CBReward) CBReward();
        return;
    }
    StopCoroutine("ShowRewardAD");
    StartCoroutine("ShowRewardAD");
}

engine::Routine ZQADManager::ShowRewardAD() {
    engine::Log::Info("광고시작");
    if (!IsLoaded()) {
        ReloadAd();
        co_await engine::WaitForSeconds(0.2f);
        if (!IsLoaded()) {
            // no ad to watch: the request is over and its action goes
            CBReward = nullptr;
            NoticeMessage::Show("광고가 모두 소진되었습니다");
            co_return;
        }
    }
    m_nShowing = m_nAds;
    rewardedAd->Show();
}

void ZQADManager::HandleUserEarnedReward(int ad, const engine::Reward& reward) {
    engine::Log::Info("HandleRewardedAdRewarded event received for " + engine::ToText(reward.Amount) + " " +
                      reward.Type);
    if (ad == 0 || ad != m_nShowing) {
        engine::Log::Info("ads: a reward after its ad closed pays nothing");
        return;
    }
    m_nShowing = 0;
    auto func = std::move(CBReward);
    CBReward = nullptr;
    CountAd();
    if (func) func();
}

void ZQADManager::HandleRewardedAdClosed(int ad) {
    engine::Log::Info("HandleRewardedAdClosed event received");
    if (ad != 0 && ad == m_nShowing) {
        // the action belonged to this show
        m_nShowing = 0;
        CBReward = nullptr;
    }
    ReloadAd();
}

void ZQADManager::HandleRewardedAdLoaded() { engine::Log::Info("HandleRewardedAdLoaded event received"); }

void ZQADManager::HandleRewardedAdFailedToLoad(const std::string& message) {
    engine::Log::Info("HandleRewardedAdFailedToLoad event received with message: " + message);
}

void ZQADManager::HandleRewardedAdOpening() { engine::Log::Info("HandleRewardedAdOpening event received"); }

void ZQADManager::HandleRewardedAdFailedToShow(const std::string& message) {
    engine::Log::Info("HandleRewardedAdFailedToShow event received with message: " + message);
}

ENGINE_METHODS(ZQADManager, ENGINE_METHOD(ZQADManager, ShowRewardAD), ENGINE_METHOD(ZQADManager, ReloadAd))
