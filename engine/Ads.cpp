/*
 * Simulates a rewarded-ad service by turning each load or show into callbacks scheduled on the
 * virtual clock. A call copies the shared settings, updates the ad's phase at once and passes its
 * events to Report, which queues a Waiter on the main queue. Once due, an event either runs right
 * there or takes a detour through the worker thread and back to the main queue. One mutex guards
 * the settings and counters; an ad's own phase and load serial have no lock, so they rely on use
 * from the main thread.
 */
#include "engine/Ads.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {
namespace {

struct AdsState {
    std::mutex mutex;
    AdSettings settings;
    int created = 0;
    int loads = 0;
    int shows = 0;
};

// Counts only events already handed to the worker. Reports whose delay is still running in a
// Waiter are not included.
std::atomic<int> g_pending{0};

// The service's own thread: it hands reports to the main queue in the order
// they were made. Never destroyed, so it outlives every static at exit.
struct Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> queue;
    bool started = false;

    void Loop() {
        for (;;) {
            std::function<void()> fn;
            {
                std::unique_lock lock(mutex);
                // The predicate covers spurious wakeups as well as an item pushed before the
                // thread first got here.
                wake.wait(lock, [this] { return !queue.empty(); });
                fn = std::move(queue.front());
                queue.pop_front();
            }
            Runtime::Post(std::move(fn));
            // Lowered only after the post, so a reader that sees zero knows the event is already
            // in the main queue.
            --g_pending;
        }
    }
};

Worker& TheWorker() {
    static Worker* w = new Worker;
    return *w;
}

void HandToWorker(std::function<void()> fn) {
    Worker& w = TheWorker();
    // Raised before the push; otherwise the worker could finish the event first and a waiting
    // thread would see a count that is too low.
    ++g_pending;
    std::lock_guard lock(w.mutex);
    if (!w.started) {
        std::thread([&w] { w.Loop(); }).detach();
        w.started = true;
    }
    w.queue.push_back(std::move(fn));
    w.wake.notify_one();
}

AdsState& A() {
    static AdsState a;
    return a;
}

// Returns a copy so callers can use the settings without the lock. The mutex is not recursive, so
// this must not be called while it is held.
AdSettings Current() {
    std::lock_guard lock(A().mutex);
    return A().settings;
}

// Waits on the main queue, frame by frame, until the virtual clock reaches due.
struct Waiter {
    double due;
    std::function<void()> fn;
    void operator()() {
        // The tolerance absorbs rounding from adding a float delay to a double clock: 0.1f is
        // about 0.1000000015, so a clock reading 0.1 already counts as due.
        if (Time::unscaledTimeAsDouble() + 1e-6 >= due) fn();
        else Runtime::Post(*this);
    }
};

}  // namespace

RewardedAd::RewardedAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {
    std::lock_guard lock(A().mutex);
    ++A().created;
}

const std::string& RewardedAd::AdUnitId() const { return adUnitId_; }

void RewardedAd::Report(float delay, std::function<void(RewardedAd&)> fn) {
    // The lock is empty when no shared_ptr owns the ad. Otherwise the captured pointer keeps the
    // ad alive until delivery.
    std::shared_ptr<RewardedAd> self = weak_from_this().lock();
    if (!self) {
        Log::Error("ads: a rewarded ad outside a shared_ptr cannot report");
        return;
    }
    // Read when the report is made, so a later SetWorkerThread does not reroute reports already
    // waiting.
    const bool worker = Current().workerThread;
    auto deliver = [self, fn = std::move(fn)] { fn(*self); };
    auto hand = [worker, deliver = std::move(deliver)]() mutable {
        if (worker) HandToWorker(std::move(deliver));
        else deliver();
    };
    Runtime::Post(Waiter{Time::unscaledTimeAsDouble() + delay, std::move(hand)});
}

void RewardedAd::LoadAd(const AdRequest&) {
    const AdSettings s = Current();
    {
        std::lock_guard lock(A().mutex);
        ++A().loads;
    }
    phase_ = Phase::Loading;
    // Each load invalidates the reports of earlier ones: after two quick calls the serial is 2, so
    // the report carrying 1 returns without touching the phase or calling a handler.
    const int serial = ++loadSerial_;
    const bool fill = s.fill;
    Report(s.loadDelay, [serial, fill](RewardedAd& ad) {
        if (ad.loadSerial_ != serial || ad.phase_ != Phase::Loading) return;  // a later load or a show took over
        if (fill) {
            ad.phase_ = Phase::Loaded;
            if (ad.OnAdLoaded) ad.OnAdLoaded();
        } else {
            ad.phase_ = Phase::Idle;
            if (ad.OnAdFailedToLoad) ad.OnAdFailedToLoad("No fill.");
        }
    });
}

bool RewardedAd::IsLoaded() const { return phase_ == Phase::Loaded; }

void RewardedAd::Show() {
    if (phase_ != Phase::Loaded) {
        Report(0, [](RewardedAd& ad) {
            if (ad.OnAdFailedToShow) ad.OnAdFailedToShow("The ad is not ready to be shown.");
        });
        return;
    }
    // Changed before any report is queued, so a second Show in the same frame takes the failure
    // branch.
    phase_ = Phase::Shown;
    const AdSettings s = Current();
    {
        std::lock_guard lock(A().mutex);
        ++A().shows;
    }
    Report(0, [](RewardedAd& ad) {
        if (ad.OnAdOpening) ad.OnAdOpening();
    });
    const Reward reward = s.reward;
    auto earned = [reward](RewardedAd& ad) {
        if (ad.OnUserEarnedReward) ad.OnUserEarnedReward(reward);
    };
    auto closed = [](RewardedAd& ad) {
        if (ad.OnAdClosed) ad.OnAdClosed();
    };
    switch (s.outcome) {
        case AdOutcome::WatchedToEnd:
            Report(s.watchDelay, earned);
            // Both reports have the same delay, so the reward comes before the close because it is
            // queued first.
            Report(s.watchDelay, closed);
            break;
        case AdOutcome::ClosedEarly:
            Report(s.watchDelay, closed);
            break;
        case AdOutcome::EarnedLate: {
            // the late report is timed from the close, so it always comes after it
            const float late = s.lateDelay;
            // The second Report starts from the clock at the close: with a watch delay of 2 and a
            // late delay of 3, the reward is due about 5 seconds after Show.
            Report(s.watchDelay, [closed, earned, late](RewardedAd& ad) {
                closed(ad);
                ad.Report(late, earned);
            });
            break;
        }
    }
}

void Ads::Configure(const AdSettings& settings) {
    std::lock_guard lock(A().mutex);
    A().settings = settings;
}

AdSettings Ads::Settings() { return Current(); }

void Ads::SetFill(bool fill) {
    std::lock_guard lock(A().mutex);
    A().settings.fill = fill;
}

void Ads::SetOutcome(AdOutcome outcome) {
    std::lock_guard lock(A().mutex);
    A().settings.outcome = outcome;
}

void Ads::SetWorkerThread(bool on) {
    std::lock_guard lock(A().mutex);
    A().settings.workerThread = on;
}

int Ads::Created() {
    std::lock_guard lock(A().mutex);
    return A().created;
}

int Ads::Loads() {
    std::lock_guard lock(A().mutex);
    return A().loads;
}

int Ads::Shows() {
    std::lock_guard lock(A().mutex);
    return A().shows;
}

int Ads::Pending() { return g_pending.load(); }

bool Ads::WaitForWorkers() {
    // Uses real time, not the virtual clock, which need not advance while this thread is blocked
    // here.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (g_pending.load() > 0) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::yield();
    }
    return true;
}

void Ads::Reset() {
    // Runs before the mutex is taken, and the reset goes ahead even if the wait times out. Reports
    // still waiting for their due time are not cancelled.
    WaitForWorkers();
    std::lock_guard lock(A().mutex);
    A().settings = AdSettings{};
    A().created = A().loads = A().shows = 0;
}

}  // namespace engine
