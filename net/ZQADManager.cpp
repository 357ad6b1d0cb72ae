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
    ZQInvenManager* inven = ZQInvenManager::Instance();
    if (inven && inven->IsADUser()) {
        CountAd();
        NoticeMessage::Show("광고제거효과가 적용 되었습니다.");
        auto fn = std::move(CBReward);
        CBReward = nullptr;
        if (fn) fn();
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
    // the action goes with this ad: a later request cannot take its reward
    m_kShown[m_nAds] = std::move(CBReward);
    CBReward = nullptr;
    while (m_kShown.size() > kKeptShows) m_kShown.erase(m_kShown.begin());
    rewardedAd->Show();
}

void ZQADManager::HandleUserEarnedReward(int ad, const engine::Reward& reward) {
    engine::Log::Info("HandleRewardedAdRewarded event received for " + engine::ToText(reward.Amount) + " " +
                      reward.Type);
    auto it = m_kShown.find(ad);
    if (it == m_kShown.end()) {
        engine::Log::Info("ads: a reward of an ad not shown, or paid already, pays nothing");
        return;
    }
    auto func = std::move(it->second);
    m_kShown.erase(it);
    CountAd();
    if (func) func();
}

void ZQADManager::HandleRewardedAdClosed(int) {
    engine::Log::Info("HandleRewardedAdClosed event received");
    // the action stays with its ad: platforms may report the reward after the close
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
