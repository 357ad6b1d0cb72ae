#pragma once
// Local stand-in for the rewarded-advertising service: a rewarded ad is
// created for an ad unit, loaded with a request and shown once. What the
// service answers (fill or no fill, how the viewer leaves the ad, delays and
// the reporting thread) is chosen by the settings. Every event reaches its
// handler on the main-thread queue, whichever thread reported it.
#include <functional>
#include <memory>
#include <string>

namespace engine {

// The ad request; the stand-in reads nothing from it.
struct AdRequest {
    std::string keywords;
    static AdRequest Default() { return {}; }
};

struct Reward {
    std::string Type;
    double Amount = 0;
};

// How the viewer leaves a shown ad.
enum class AdOutcome {
    WatchedToEnd,  // reward earned, then closed
    ClosedEarly,   // closed, no reward
    EarnedLate,    // closed, and the reward reported after the close
};

struct AdSettings {
    bool fill = true;  // a load finds an ad (false: no fill)
    AdOutcome outcome = AdOutcome::WatchedToEnd;
    // Virtual seconds from Load to its result, from Show to the reward (or
    // the early close), and from the close to a late reward.
    float loadDelay = 0;
    float watchDelay = 0;
    float lateDelay = 0;
    // Report from a worker thread (true) or straight into the main queue.
    bool workerThread = false;
    Reward reward{"Reward", 1};
};

// Lives in a shared_ptr (std::make_shared): reports keep it alive until
// they are delivered.
class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
public:
    explicit RewardedAd(std::string adUnitId);
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    const std::string& AdUnitId() const;
    void LoadAd(const AdRequest& request);
    // Loaded and not yet shown.
    bool IsLoaded() const;
    // Shows a loaded ad once; otherwise reports a failure to show.
    void Show();

    // Handlers; each runs on the main thread. Events of an ad that is
    // dropped after it reported still arrive, as the service's would.
    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void(const std::string& message)> OnAdFailedToShow;
    std::function<void(const Reward& reward)> OnUserEarnedReward;
    std::function<void()> OnAdClosed;

private:
    enum class Phase { Idle, Loading, Loaded, Shown };
    // Runs fn on the main thread once `delay` virtual seconds have passed,
    // reported through a worker thread when the settings say so.
    void Report(float delay, std::function<void(RewardedAd&)> fn);

    std::string adUnitId_;
    Phase phase_ = Phase::Idle;
    int loadSerial_ = 0;
};

class Ads {
public:
    static void Configure(const AdSettings& settings);
    static AdSettings Settings();
    static void SetFill(bool fill);
    static void SetOutcome(AdOutcome outcome);
    static void SetWorkerThread(bool on);

    // Test readings: ads created, loads asked for, ads shown (since the reset).
    static int Created();
    static int Loads();
    static int Shows();
    // Events handed to a worker thread that have not reached the main queue.
    static int Pending();
    // Waits (bounded) until every worker has handed its event over.
    static bool WaitForWorkers();
    static void Reset();
};

}  // namespace engine
