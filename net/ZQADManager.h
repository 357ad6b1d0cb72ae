#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/Ads.h"
#include "engine/Routine.h"
#include "lib/ZQCallbacks.h"
#include "ui/ZQSingleton.h"

// The one entry of every reward-for-an-ad button: keeps a rewarded ad
// loaded, shows it on request and runs the requester's action when the ad
// reports the reward earned, before or after its close. The ad pass gives
// the reward without an ad.
class ZQADManager : public ZQSingleton<ZQADManager> {
    ENGINE_COMPONENT(ZQADManager, ZQSingleton<ZQADManager>)
public:
    static constexpr const char* kDefaultAdUnit = "zq-rewarded-main";

    // The advertising service's ad unit (a scene setting).
    std::string adUnitId = kDefaultAdUnit;
    // The current ad; a new one after every close and every reload.
    std::shared_ptr<engine::RewardedAd> rewardedAd;
    // The reward action of the request in progress, until its ad shows.
    CallBackFunction CBReward;

    void Start() override;

    void RewardShow(CallBackFunction func);
    engine::Routine ShowRewardAD();
    void ReloadAd();
    bool IsLoaded() const;

    // Events of an ad; `ad` numbers the ad that reported (one per reload).
    void HandleUserEarnedReward(int ad, const engine::Reward& reward);
    void HandleRewardedAdClosed(int ad);
    // Logged only; never subscribed.
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);

private:
    void Subscribe(engine::RewardedAd& ad, int number);
    int m_nAds = 0;
    // The actions of shown ads whose reward has not come yet, by ad number:
    // a reward pays its own ad's action once. Only the last few are kept.
    static constexpr std::size_t kKeptShows = 8;
    std::map<int, CallBackFunction> m_kShown;
};
