// The rewarded-ad stand-in: fill and no fill, the three ways a viewer leaves
// an ad, virtual delays, and reports from a worker thread that reach their
// handlers on the main thread, in order, even for an ad already dropped.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Ads.h"
#include "engine/Runtime.h"

using namespace engine;

namespace {

// Runs ads on virtual frames: a test sets the delays and the outcome, Make() builds an ad that
// writes its reports into heard, and Runtime::Step() or Settle() lets them arrive. Tests compare
// the whole list, so a wrong order, a repeat or a missing report fails.
class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Ads::Reset();
        mainThread = std::this_thread::get_id();
    }
    void TearDown() override {
        Ads::Reset();
        Runtime::Reset();
    }

    // Frames in which every worker has handed its report over first.
    static void Settle(int frames) {
        // Waiting before each step puts the workers' reports in place for the frame that delivers
        // them, so the result does not hang on thread timing. The wait after the loop covers any
        // work the last frame started.
        for (int i = 0; i < frames; ++i) {
            ASSERT_TRUE(Ads::WaitForWorkers());
            Runtime::Step();
        }
        ASSERT_TRUE(Ads::WaitForWorkers());
    }

    // A new ad whose handlers write down what they hear, and where.
    std::shared_ptr<RewardedAd> Make() {
        auto ad = std::make_shared<RewardedAd>("unit-1");
        // Each handler holds a copy of note, which points at the fixture and not at the ad. The ad
        // therefore keeps no reference to itself, and a report that arrives after the test dropped
        // its pointer still has somewhere to go.
        auto note = [this](std::string e) {
            if (std::this_thread::get_id() != mainThread) offMain = true;
            heard.push_back(std::move(e));
        };
        ad->OnAdLoaded = [note] { note("loaded"); };
        ad->OnAdFailedToLoad = [note](const std::string&) { note("no-fill"); };
        ad->OnAdOpening = [note] { note("opening"); };
        ad->OnAdFailedToShow = [note](const std::string&) { note("not-shown"); };
        ad->OnUserEarnedReward = [note](const Reward& r) { note("earned " + r.Type); };
        ad->OnAdClosed = [note] { note("closed"); };
        return ad;
    }

    std::thread::id mainThread;
    std::vector<std::string> heard;
    bool offMain = false;
};

}  // namespace

TEST_F(AdsTest, ALoadFillsOrNotAfterItsDelayAndAnAdShowsOnce) {
    auto ad = Make();
    EXPECT_EQ(ad->AdUnitId(), "unit-1");
    EXPECT_FALSE(ad->IsLoaded());
    ad->Show();  // nothing loaded yet
    Runtime::Step();
    EXPECT_EQ(heard, std::vector<std::string>{"not-shown"});

    heard.clear();
    AdSettings s;
    // At 30 frames a second 0.5 s is 15 frames: 14 steps reach 0.467 s and the 15th completes the
    // load.
    s.loadDelay = 0.5f;
    Ads::Configure(s);
    ad->LoadAd(AdRequest::Default());
    Runtime::Step(14);
    EXPECT_FALSE(ad->IsLoaded()) << "a load takes its virtual time";
    Runtime::Step();
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(heard, std::vector<std::string>{"loaded"});

    ad->Show();
    EXPECT_FALSE(ad->IsLoaded()) << "an ad is shown once";
    ad->Show();
    Runtime::Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "opening", "earned Reward", "closed", "not-shown"}));
    // Show() was called three times, but the call before the load and the one after the first
    // showing just reported a failure and are not counted.
    EXPECT_EQ(Ads::Shows(), 1);

    heard.clear();
    Ads::SetFill(false);
    auto empty = Make();
    empty->LoadAd(AdRequest::Default());
    Runtime::Step(30);
    EXPECT_FALSE(empty->IsLoaded());
    EXPECT_EQ(heard, std::vector<std::string>{"no-fill"});
    EXPECT_EQ(Ads::Created(), 2);
    EXPECT_EQ(Ads::Loads(), 2);
}

TEST_F(AdsTest, TheOutcomeDecidesTheReportsAfterAShow) {
    struct Case {
        const char* name;
        AdOutcome outcome;
        std::vector<std::string> at1s;  // after one virtual second
        std::vector<std::string> at3s;
    } cases[] = {
        {"watched to the end", AdOutcome::WatchedToEnd, {"opening"}, {"opening", "earned Reward", "closed"}},
        {"closed early", AdOutcome::ClosedEarly, {"opening"}, {"opening", "closed"}},
        {"earned late", AdOutcome::EarnedLate, {"opening"}, {"opening", "closed", "earned Reward"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdSettings s;
        s.outcome = c.outcome;
        // At 1 s the viewer is still watching, so the opening stands alone. By 3 s even a late
        // reward is in: 1.5 s plus 1.0 s is 2.5 s.
        s.watchDelay = 1.5f;
        s.lateDelay = 1.0f;
        Ads::Configure(s);
        auto ad = Make();
        ad->LoadAd(AdRequest::Default());
        Runtime::Step();
        // Drops the "loaded" report so that the lists hold just what follows the show.
        heard.clear();
        ad->Show();
        Runtime::Step(30);
        EXPECT_EQ(heard, c.at1s);
        Runtime::Step(60);
        EXPECT_EQ(heard, c.at3s);
    }
}

TEST_F(AdsTest, WorkerReportsReachTheMainThreadInOrderEvenForADroppedAd) {
    AdSettings s;
    s.workerThread = true;
    s.outcome = AdOutcome::EarnedLate;
    s.reward = {"Gem", 5};
    Ads::Configure(s);
    auto ad = Make();
    ad->LoadAd(AdRequest::Default());
    Settle(2);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    ad.reset();  // the owner lets go; the reports still come
    Settle(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "opening", "closed", "earned Gem"}));
    EXPECT_FALSE(offMain) << "every handler ran on the main thread";
    EXPECT_EQ(Ads::Pending(), 0);
}
