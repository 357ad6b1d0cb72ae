// The rewarded-ad wrapper and the ad monster on the virtual clock: the ad
// pass, an ad watched, closed early, earned late or not there at all; the
// reports come from the service's worker thread and the actions run on the
// main loop. The ad monster's checks, its appearance and its daily limit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "battle/GamePlay.h"
#include "data/ZQArrayManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQPlayerPrefs.h"
#include "data/ZQTableManager.h"
#include "engine/Ads.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "net/ADMobmgr.h"
#include "net/ZQADManager.h"
#include "net/ZQAdMob.h"
#include "screens/quest/TutoQuestDlg.h"
#include "screens/reward/RewardPopDlg.h"
#include "tests/support/GameFixture.h"
#include "tests/support/NetFixture.h"
#include "ui/CoinMoveObject.h"
#include "ui/CoinMoveUI.h"

using engine::Ads;
using engine::AdOutcome;
using engine::AdSettings;
using engine::Runtime;

namespace {

constexpr const char* kPassNotice = "notice: 광고제거효과가 적용 되었습니다.";
constexpr const char* kNoAdNotice = "notice: 광고가 모두 소진되었습니다";

// Frames in which every report handed to the service's thread has reached
// the main queue before the frame starts.
void Settle(int frames) {
    for (int i = 0; i < frames; ++i) {
        ASSERT_TRUE(Ads::WaitForWorkers());
        Runtime::Step();
    }
}

AdSettings Worker(AdOutcome outcome, bool fill = true) {
    AdSettings s;
    s.workerThread = true;
    s.outcome = outcome;
    s.fill = fill;
    s.watchDelay = 1.0f;
    s.lateDelay = 1.0f;
    return s;
}

class AdTest : public zqtest::GameFixture {
protected:
    // The game scene with the service answering as told; the first ad has
    // had its chance to load.
    void Start(const AdSettings& s) {
        Ads::Configure(s);
        BootToGame();
        Runtime::Step();
        ZQTableManager::Instance()->ReceiveCSV(engine::MakeObject());
        ASSERT_TRUE(ZQArrayManager::Instance()->IsInit());
        ZQInvenManager::Instance()->AddJObject(engine::MakeArray());
        TutoQuestDlg::ADCount = 0;
        Settle(2);
        ads = ZQADManager::Instance();
        ASSERT_NE(ads, nullptr);
        engine::Log::Clear();
    }
    static ZQStruct::SLOTITEM& Item(int id) { return *ZQInvenManager::Instance()->GetItem(id); }
    static double AdQuest() { return ZQInvenManager::Instance()->DayQuest[2]->NCount(); }
    // A reward action that counts its runs and notes any run off the main thread.
    CallBackFunction Action(int& runs) {
        const auto main = std::this_thread::get_id();
        return [&runs, main, this] {
            ++runs;
            if (std::this_thread::get_id() != main) offMain = true;
        };
    }

    ZQADManager* ads = nullptr;
    bool offMain = false;
};

}  // namespace

TEST_F(AdTest, TheAdPassPaysAtOnceWithItsNoticeAndCountsTheAd) {
    Start(Worker(AdOutcome::WatchedToEnd));
    Item(377).NCount(1);
    int runs = 0;
    ads->RewardShow(Action(runs));
    EXPECT_EQ(runs, 1) << "at once, inside the request";
    EXPECT_TRUE(engine::Log::Contains(kPassNotice));
    EXPECT_EQ(AdQuest(), 1);
    EXPECT_EQ(TutoQuestDlg::ADCount, 1);
    Settle(90);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Ads::Shows(), 0) << "no ad is shown to a pass owner";
}

TEST_F(AdTest, OnlyAnAdWatchedToTheEndPaysInEitherOrderOfItsEventsAndEveryCloseLoadsAFreshAd) {
    struct Case {
        const char* name;
        AdOutcome outcome;
        int runs;
    } cases[] = {
        {"watched to the end", AdOutcome::WatchedToEnd, 1},
        {"closed early", AdOutcome::ClosedEarly, 0},
        {"earned after the close", AdOutcome::EarnedLate, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(Worker(c.outcome));
        ASSERT_TRUE(ads->IsLoaded());
        const int created = Ads::Created();
        int runs = 0;
        ads->RewardShow(Action(runs));
        EXPECT_EQ(runs, 0) << "nothing before the ad reports";
        EXPECT_EQ(Ads::Shows(), 1);
        EXPECT_TRUE(engine::Log::Contains("광고시작"));
        Settle(120);  // the ad, a late report and more
        EXPECT_EQ(runs, c.runs);
        EXPECT_FALSE(offMain);
        EXPECT_EQ(AdQuest(), c.runs) << "the daily ad quest counts rewards, not requests";
        EXPECT_EQ(TutoQuestDlg::ADCount, c.runs);
        EXPECT_TRUE(engine::Log::Contains("HandleRewardedAdClosed event received"));
        EXPECT_EQ(Ads::Created(), created + 1) << "the close loads the next ad";
        EXPECT_TRUE(ads->IsLoaded());
        EXPECT_EQ(ads->CBReward, nullptr) << "the action went with its show";
        TearDown();
        SetUp();
    }
}

TEST_F(AdTest, ALateRewardOfAClosedAdPaysItsOwnRequestNeverTheNext) {
    AdSettings s = Worker(AdOutcome::EarnedLate);
    s.lateDelay = 3.0f;  // long after the next ad has started
    Start(s);
    int first = 0, second = 0;
    ads->RewardShow(Action(first));
    Settle(45);  // closed after 1 s; a fresh ad is loaded
    ASSERT_TRUE(ads->IsLoaded());
    AdSettings watched = Worker(AdOutcome::WatchedToEnd);
    watched.watchDelay = 4.0f;
    Ads::Configure(watched);
    ads->RewardShow(Action(second));
    Settle(80);  // the first ad's late reward arrives while the second plays
    EXPECT_TRUE(engine::Log::Contains("HandleRewardedAdRewarded event received for 1 Reward"));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    Settle(90);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(AdQuest(), 2);
}

TEST_F(AdTest, ARewardPaysOnceAndOnlyForAnAdThatWasShown) {
    Start(Worker(AdOutcome::WatchedToEnd));
    const engine::Reward reward{"Reward", 1};
    // the loaded ad reports a reward before anyone asked for it
    std::shared_ptr<engine::RewardedAd> unshown = ads->rewardedAd;
    ASSERT_TRUE(unshown && unshown->IsLoaded());
    unshown->OnUserEarnedReward(reward);
    EXPECT_EQ(AdQuest(), 0);

    int runs = 0;
    ads->RewardShow(Action(runs));
    std::shared_ptr<engine::RewardedAd> shown = ads->rewardedAd;
    Settle(60);
    ASSERT_EQ(runs, 1);
    // the same ad reporting its reward again, before and after the next request
    shown->OnUserEarnedReward(reward);
    EXPECT_EQ(runs, 1);
    int next = 0;
    ads->RewardShow(Action(next));
    shown->OnUserEarnedReward(reward);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(next, 0);
    Settle(60);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(AdQuest(), 2);
}

TEST_F(AdTest, NoAdAfterTheReloadAndTheWaitEndsInTheNoticeAndNoReward) {
    Start(Worker(AdOutcome::WatchedToEnd, false));
    ASSERT_FALSE(ads->IsLoaded());
    const int loads = Ads::Loads();
    int runs = 0;
    ads->RewardShow(Action(runs));
    EXPECT_EQ(Ads::Loads(), loads + 1) << "the request reloads first";
    Settle(5);
    EXPECT_FALSE(engine::Log::Contains(kNoAdNotice)) << "not before 0.2 s";
    Settle(2);
    EXPECT_TRUE(engine::Log::Contains(kNoAdNotice));
    Settle(90);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(AdQuest(), 0);
    EXPECT_EQ(TutoQuestDlg::ADCount, 0);
    EXPECT_EQ(Ads::Shows(), 0);

    // the reload finds an ad within the wait: it shows and pays
    Ads::SetFill(true);
    ads->RewardShow(Action(runs));
    Settle(60);
    EXPECT_EQ(Ads::Shows(), 1);
    EXPECT_EQ(runs, 1);
}

// ---------------------------------------------------------------- ad monster

namespace {

class AdMobTest : public AdTest {
protected:
    void Begin(bool tutorial = false) {
        Start(AdSettings{});
        mgr = ADMobmgr::Instance();
        ASSERT_NE(mgr, nullptr);
        Item(310).NLevel(tutorial ? 1 : 2);
        mgr->Begin();
    }
    bool Shown() const { return mgr->IsShown() && mgr->m_gvisible->activeSelf(); }
    // Seconds of game time from now until the monster shows (at most `limit`).
    float UntilShown(float limit) {
        const float t0 = engine::Time::time();
        Runtime::RunUntil([this] { return Shown(); }, static_cast<int>(limit * 30) + 2);
        return engine::Time::time() - t0;
    }

    ADMobmgr* mgr = nullptr;
};

}  // namespace

TEST_F(AdMobTest, FirstShowsFiftyFiveMinutesAfterTheTutorialForFortySeconds) {
    Begin(true);
    Runtime::Step(30 * 600);  // ten minutes of tutorial: no checks count
    EXPECT_FALSE(Shown());
    EXPECT_EQ(mgr->m_Cnt, 0);
    Item(310).NLevel(2);
    const float wait = UntilShown(3400);
    EXPECT_NEAR(wait, 11 * 300, 0.1) << "the eleventh check after the tutorial";
    ASSERT_TRUE(Shown());
    Runtime::Step(30 * 39);
    EXPECT_TRUE(Shown());
    Runtime::Step(31);
    EXPECT_FALSE(Shown()) << "gone after 40 s";
}

TEST_F(AdMobTest, ChecksOnlyCountOnSpecialStagesOrWithoutAnAdAndTheDailyLimitEndsTheRun) {
    Begin();
    mgr->m_fsec = 10;
    mgr->m_fsec2 = 4;
    mgr->Begin();  // again, with the short timing
    GamePlay::Instance()->StageType = 1;
    Runtime::Step(30 * 10 * 20 + 10);  // twenty checks on a boss stage
    EXPECT_FALSE(Shown());
    EXPECT_GE(mgr->m_Cnt, 20);
    GamePlay::Instance()->StageType = 0;
    EXPECT_LE(UntilShown(11), 10.1f) << "the next check on a normal stage";

    // without a loaded ad the turn passes and the count starts again
    mgr->Hide();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(mgr->m_Cnt, 0);
    ads->rewardedAd.reset();
    for (int i = 0; i < 30 * 10 * 12; ++i) {
        Runtime::Step();
        ASSERT_FALSE(Shown()) << "no ad, no monster";
    }
    EXPECT_LT(mgr->m_Cnt, 10) << "the turn that found no ad started the count again";
    ads->ReloadAd();

    // at the daily limit the turn that would show ends the routine
    ZQPlayerPrefs::SetInt("ADMOBManagerCount", 10);
    mgr->Begin();
    Runtime::Step(30 * 10 * 11 + 10);
    EXPECT_FALSE(Shown());
    ZQPlayerPrefs::SetInt("ADMOBManagerCount", 0);
    const int cnt = mgr->m_Cnt;
    Runtime::Step(30 * 10 * 12);
    EXPECT_FALSE(Shown()) << "no ad monster until the next Begin";
    EXPECT_EQ(mgr->m_Cnt, cnt) << "no check runs any more";
    mgr->Begin();
    EXPECT_LT(UntilShown(10 * 12), 10 * 11 + 1.0f);
}

namespace {

class AdMobRewardTest : public zqtest::NetFixture {};

}  // namespace

TEST_F(AdMobRewardTest, ThePopupShowsTheGoldOfItsOpeningGrantsTodaysOnceAndThenSaves) {
    Boot();
    ZQTableManager::Instance()->ReceiveCSV(engine::MakeObject());
    ASSERT_TRUE(ZQArrayManager::Instance()->IsInit());
    const int64_t idx = LoginAs("admob");
    ASSERT_GT(idx, 0);
    GiveItems(301);
    Settle(3);
    ADMobmgr* mgr = ADMobmgr::Instance();
    ZQAdMob* mob = mgr->m_gBtn->GetComponent<ZQAdMob>();
    ASSERT_NE(mob, nullptr);
    ZQCoinManager* coins = ZQCoinManager::Instance();
    coins->m_CoinsMin[static_cast<std::size_t>(ZQEnum::COIN::GOLD)] = 100;
    const double gold = coins->GetCoin(ZQEnum::COIN::GOLD);
    ZQPlayerPrefs::SetInt("ADMOBManagerCount", 3);
    const std::size_t saves = server->RequestCount("UpdateGameData");

    mgr->m_gvisible->SetActive(true);
    mgr->m_gBtn->SetActive(true);
    mgr->m_Cnt = 4;
    ASSERT_TRUE(engine::TestInput::Click("ADMobmgr/Btn"));
    EXPECT_FALSE(mgr->IsShown()) << "the click hides the monster";
    EXPECT_EQ(mgr->m_Cnt, 0);
    RewardPopDlg* pop = RewardPopDlg::Instance();
    ASSERT_TRUE(Pump([&] { return pop->bShow; }));
    EXPECT_EQ(pop->m_kShown.num, 5);
    EXPECT_EQ(pop->m_kShown.sztitle, "광고몬스터 등장");
    EXPECT_EQ(pop->m_kShown.Gold, 1500);
    EXPECT_EQ(coins->GetCoin(ZQEnum::COIN::GOLD), gold) << "the popup only shows";
    Runtime::Step(30);
    EXPECT_EQ(server->RequestCount("UpdateGameData"), saves) << "no save before the grant";

    // the gold is worked out again when the popup closes
    coins->m_CoinsMin[static_cast<std::size_t>(ZQEnum::COIN::GOLD)] = 120;
    pop->Close();
    pop->Close();
    EXPECT_EQ(coins->GetCoin(ZQEnum::COIN::GOLD), gold + 1800);
    // the gold flies from the monster's button to the gold counter
    CoinMoveUI* flights = CoinMoveUI::Instance();
    ASSERT_TRUE(flights && !flights->m_gLists.empty() && !flights->CoinUIList.empty());
    CoinMoveObject* burst = flights->m_gLists[0].Get();
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->IsPlaying());
    EXPECT_EQ(burst->m_CoinType, ZQEnum::COIN::GOLD);
    EXPECT_EQ(burst->m_gTarget.Get(), flights->CoinUIList[0].Get());
    EXPECT_EQ(burst->transform().position(), mob->m_gTarget->transform().position());
    EXPECT_EQ(ZQPlayerPrefs::GetInt("ADMOBManagerCount"), 4);
    ASSERT_TRUE(server->WaitForRequests("UpdateGameData", saves + 1));
    ASSERT_TRUE(Pump([&] { return server->Inventory(idx) != nullptr; }));
    // the save carries the granted gold
    bool carried = false;
    const engine::Json saved = server->Inventory(idx);
    for (const engine::Json& e : saved->Items())
        if (e->Get("Item")->AsInt() == ZQEnum::CoinItem(ZQEnum::COIN::GOLD))
            carried = e->Get("NCount")->AsReal() == gold + 1800;
    EXPECT_TRUE(carried);
}
