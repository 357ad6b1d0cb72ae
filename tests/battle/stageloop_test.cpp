// Stage runs on the game page, headless on the sample data with fixed seeds:
// the run kinds' outcomes and payouts, the freeze, the death box, dropped
// runs, and the same account from the same seeds.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "battle/BossTitle.h"
#include "battle/GamePlay.h"
#include "battle/PdAction.h"
#include "battle/ZQMob.h"
#include "battle/ZQMobManager.h"
#include "battle/ZQSimob.h"
#include "battle/ZQSkillManager.h"
#include "data/SKILLDATA.h"
#include "data/ZQCoinManager.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "engine/Analytics.h"
#include "engine/Animation.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "lib/ZQLib.h"
#include "net/ZQSocket.h"
#include "net/ZQSocketManager.h"
#include "screens/dungeon/DieDlg.h"
#include "tests/support/StageFixture.h"

using ZQEnum::COIN;
using ZQEnum::STAGETYPE;

namespace {

// Keeps what the game would send, and sends nothing.
class RecordingSocket : public ZQSocket {
    ENGINE_COMPONENT(RecordingSocket, ZQSocket)
public:
    // The reply callback is dropped, so code that waits for an answer never gets one here.
    void Send(const engine::Json& document, RECEIVEFUCION) override { sent.push_back(document); }
    void Connect(RECEIVEFUCION) override {}
    void Create(const std::vector<std::string>&, int) override {}
    std::vector<engine::Json> sent;
};
ENGINE_NO_METHODS(RecordingSocket)

class StageLoopTest : public zqtest::StageFixture {
protected:
    // The order matters: the managers are checked before they are used, the inventory is emptied
    // before the hero is created, and the analytics are reset last so that events from the set-up
    // are not counted. A failed check ends the set-up with the rest undone.
    void SetUp() override {
        StageFixture::SetUp();
        page = GamePlay::Instance();
        mobs = ZQMobManager::Instance();
        coins = ZQCoinManager::Instance();
        inven = ZQInvenManager::Instance();
        profile = ZQHeroManager::Instance();
        ASSERT_TRUE(page && mobs && coins && inven && profile && DieDlg::Instance());
        inven->AddJObject(engine::MakeArray());  // a fresh inventory: every record at zero
        hero->Create("skin1", 1, 0, 0);          // the login's: the hero's team
        auto* requests = ZQSocketManager::Instance();
        socket = engine::GameObject::Create("Recorder")->AddComponent<RecordingSocket>();
        // From here on requests go to the recorder, which is what Writes looks through.
        requests->m_kSock = engine::Handle<ZQSocket>(socket);
        // Each finished run adds one record, whatever its kind, so the hunts that start by
        // themselves are counted as well. UntilRuns waits on this list.
        page->OnRunEnd = [this](const GamePlay::RunRecord& r) { ends.push_back(r); };
        engine::Analytics::Reset();
    }
    // These globals outlive the fixture, so a shortened time or a freeze would otherwise leak into
    // the next test.
    void TearDown() override {
        ZQGlobal::BOSSTIME = 25;
        ZQGlobal::ADVENTURETIME = 60;
        ZQGlobal::g_GameStop = false;
        StageFixture::TearDown();
    }

    // A hero that wins its fights: a high attack upgrade.
    void StrongHero() {
        // Also lifts the suspension that IdleHero sets, so one test can switch between the two.
        // Emptying the inventory takes the upgrade away again.
        inven->Enforce[static_cast<std::size_t>(ZQEnum::ENFORCE::attack)]->NLevel(300);
        hero->m_bStopAttack = false;
    }
    // A hero whose attack turns are suspended: the fight runs out of time.
    void IdleHero() { hero->m_bStopAttack = true; }

    // Steps until `n` runs have ended (bounded by game seconds).
    bool UntilRuns(std::size_t n, float seconds = 200) {
        // Game time runs at 30 frames a second, so the default of 200 s is at most 6000 frames. A
        // run that never ends gives false instead of a hang. Since n is compared with the whole
        // list, callers clear it or ask for a higher total.
        for (int f = 0; f < static_cast<int>(seconds * 30) && ends.size() < n; ++f) Frames(1);
        return ends.size() >= n;
    }

    // Gives the values of the events with this name, oldest first. An event whose value is not
    // text adds an empty string, so it still counts: a result of {""} means one event, an empty
    // list means none.
    std::vector<std::string> Results(const std::string& name) const {
        std::vector<std::string> v;
        for (const auto& e : engine::Analytics::Events())
            if (e.name == name) {
                const auto* text = std::get_if<std::string>(&e.value);
                v.push_back(text ? *text : std::string());
            }
        return v;
    }

    // Counts the sent documents whose UpdateData holds the column; documents without that part are
    // skipped. If several match, value ends up with the text of the last one, and with no match it
    // is left as it was.
    int Writes(const std::string& column, std::string* value = nullptr) const {
        int n = 0;
        for (const auto& doc : socket->sent) {
            auto data = doc->Get("UpdateData");
            if (!data || !data->Get(column)) continue;
            ++n;
            if (value) *value = data->Get(column)->ToText();
        }
        return n;
    }

    GamePlay* page = nullptr;
    ZQMobManager* mobs = nullptr;
    ZQCoinManager* coins = nullptr;
    ZQInvenManager* inven = nullptr;
    ZQHeroManager* profile = nullptr;
    RecordingSocket* socket = nullptr;
    std::vector<GamePlay::RunRecord> ends;
};

}  // namespace

// ------------------------------------------------------------ outcomes ----

TEST_F(StageLoopTest, HuntingVictoryPaysPerMobAndKeepsTheStage) {
    engine::Device::Seed(3);
    const auto rec = table->GetStageData(1, STAGETYPE::STAGE);
    // The balances are noted first and the checks use differences, so the test does not depend on
    // what the sample account holds.
    const double gold = coins->GetCoin(COIN::GOLD), exp = coins->GetCoin(COIN::EXP);
    const double progress = coins->GetCoin(COIN::STAGE);
    page->StagePlay(1, STAGETYPE::STAGE, nullptr);
    // Taken right after the line-up is made. The payout is expected as this count times the row's
    // reward per mob.
    const auto listed = static_cast<double>(mobs->m_kMoblist.size());
    ASSERT_GT(listed, 0);
    ASSERT_TRUE(UntilRuns(1));
    EXPECT_TRUE(ends[0].victory);
    EXPECT_EQ(ends[0].kind, 0);
    EXPECT_DOUBLE_EQ(coins->GetCoin(COIN::GOLD) - gold, listed * rec.Gold);
    EXPECT_DOUBLE_EQ(coins->GetCoin(COIN::EXP) - exp, listed * rec.Exp);
    EXPECT_DOUBLE_EQ(coins->GetCoin(COIN::STAGE), progress);
    // A won hunt repeats its stage; moving on is left to the boss fights.
    EXPECT_EQ(page->NowStage[0], 1);
    EXPECT_TRUE(engine::Analytics::Events().empty());  // hunting logs no run events
    // after the 1 s wait the next hunt starts by itself on the same stage
    Seconds(1.1f);
    EXPECT_EQ(page->StageType, 0);
    // The line-up is full again, which shows that a new hunt has begun and not that the old one
    // lingers.
    EXPECT_EQ(mobs->GetMobCount(), static_cast<int>(listed));
}

TEST_F(StageLoopTest, BossRunsWinOrTimeOut) {
    struct Case {
        const char* name;
        bool strong;
        double progress;  // the STAGE balance before the fight on stage 1
        bool victory;
        double progressAfter;
    };
    // Winning stage 1 raises the progress when it equals the stage, 1 to 2, and leaves a progress
    // of 5 alone. Either win still moves the current stage to 2. A timeout changes neither.
    const Case cases[] = {
        {"won at the progress", true, 1, true, 2},
        {"won below the progress", true, 5, true, 5},
        {"timed out", false, 1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh inventory for each case, or the attack upgrade of a winning case would carry
        // over into the timed-out one.
        inven->AddJObject(engine::MakeArray());
        if (c.strong) StrongHero();
        else IdleHero();
        engine::Analytics::Reset();
        ends.clear();
        coins->SetCoin(COIN::STAGE, c.progress);
        page->NowStage[0] = 1;
        const auto rec = table->GetStageData(1, STAGETYPE::BOSS);
        const double gold = coins->GetCoin(COIN::GOLD);
        page->StagePlay(1, STAGETYPE::BOSS, nullptr);
        EXPECT_EQ(Results("Play_Boss_Count"), std::vector<std::string>{"1"});
        ASSERT_TRUE(UntilRuns(1, 40));
        EXPECT_EQ(ends[0].victory, c.victory);
        EXPECT_EQ(ends[0].kind, 1);
        // The result event carries the Korean word for a win or for a loss.
        EXPECT_EQ(Results("Play_Boss_Result"), std::vector<std::string>{c.victory ? "승" : "패"});
        EXPECT_DOUBLE_EQ(coins->GetCoin(COIN::STAGE), c.progressAfter);
        EXPECT_EQ(page->NowStage[0], c.victory ? 2 : 1);
        EXPECT_DOUBLE_EQ(coins->GetCoin(COIN::GOLD) - gold, c.victory ? rec.bossgold : 0);
        EXPECT_EQ(page->m_kClearTitle->bflag, c.victory);
        EXPECT_EQ(page->m_kDefeatTitle->bflag, !c.victory);
        EXPECT_TRUE(page->m_kBossTitle->bflag);  // the entrance
        // Lowered by hand, so that the next case sees the titles of its own fight and not flags
        // left from this one.
        for (auto* t : {page->m_kBossTitle.Get(), page->m_kClearTitle.Get(), page->m_kDefeatTitle.Get()})
            t->bflag = false;
        if (!c.victory) {
            // The fight lasts the full boss time of 25 s. The tolerance is about a frame and a
            // half.
            EXPECT_NEAR(ends[0].seconds, 25, 0.05);
            EXPECT_TRUE(hero->m_bDieFlag);
            EXPECT_EQ(mobs->GetMobCount(), 1);
        }
        // the next run is a hunt, with no countdown left from the boss
        Seconds(c.victory ? 1.1f : 2.1f);
        EXPECT_EQ(page->StageType, 0);
        EXPECT_FLOAT_EQ(page->m_gTimer, 0);
        EXPECT_FLOAT_EQ(page->GetTimer(), 0);
        // More than one mob tells a hunt from a boss line-up. It is checked after a win, since
        // after a defeat the death box still holds the hunt back.
        if (c.victory) {
            EXPECT_GT(mobs->GetMobCount(), 1);
        }
        page->StagePlay(1, STAGETYPE::STAGE, nullptr);  // a clean start for the next case
        // If the death box is up it holds the hunt, so it is confirmed here and given a frame, or
        // the next case would start with it open.
        if (auto* die = DieDlg::Instance(); die && die->IsDie) die->OnOK();
        Frames(1);
    }
}

TEST_F(StageLoopTest, DeathBoxHoldsTheNextHuntUntilOkOrItsWait) {
    for (const bool pressOk : {true, false}) {
        SCOPED_TRACE(pressOk ? "OK pressed" : "the wait runs out");
        IdleHero();
        ends.clear();
        int begun = 0;
        // The boss run counts as 1 and the held hunt as 2. The callback refers to a local of this
        // pass, so it is removed before the pass ends.
        page->OnRunBegin = [&] { ++begun; };
        page->StagePlay(1, STAGETYPE::BOSS, nullptr);
        ASSERT_TRUE(UntilRuns(1, 40));
        ASSERT_FALSE(ends[0].victory);
        Seconds(2.1f);  // the defeat's wait; the hunt's set-up finds the hero dead
        auto* die = DieDlg::Instance();
        EXPECT_TRUE(die->IsDie);
        EXPECT_TRUE(die->IsShow());
        Seconds(20);
        // Twenty seconds on, the count is still that of the boss run alone, so the box really
        // blocks the hunt and does not just lie over it.
        EXPECT_EQ(begun, 1);  // the hunt has not begun
        EXPECT_TRUE(hero->m_bDieFlag);
        if (pressOk) {
            die->OnOK();
        } else {
            // The box opened about 0.1 s before the first check, so 0.1 + 20 + 39.9 reaches its 60
            // s.
            Seconds(39.9f);  // 60 s after it opened
        }
        // Lets the waiting hunt notice that the box has closed, finish its set-up and revive the
        // hero.
        Frames(2);
        EXPECT_FALSE(die->IsDie);
        EXPECT_EQ(begun, 2);
        EXPECT_FALSE(hero->m_bDieFlag);
        page->OnRunBegin = nullptr;
    }
}

TEST_F(StageLoopTest, ADefeatWithTheDeathBoxGoneStartsTheNextHunt) {
    // first the box goes while it holds the hunt, then a defeat finds none
    for (const bool boxThere : {true, false}) {
        // The passes must run in this order: the second relies on the first having destroyed the
        // box.
        SCOPED_TRACE(boxThere ? "the box goes while it holds" : "no box in the scene");
        IdleHero();
        ends.clear();
        int begun = 0;
        page->OnRunBegin = [&] { ++begun; };
        page->StagePlay(1, STAGETYPE::BOSS, nullptr);
        ASSERT_TRUE(UntilRuns(1, 40));
        ASSERT_FALSE(ends[0].victory);
        Seconds(2.1f);
        if (boxThere) {
            ASSERT_TRUE(DieDlg::Instance() && DieDlg::Instance()->IsDie);
            EXPECT_EQ(begun, 1);
            // Destroyed at once, while the hunt is waiting on it. The wait has to end when the box
            // is gone, as nobody can press OK any more.
            engine::Runtime::DestroyNow(*DieDlg::Instance()->gameObject());
            Frames(2);
        }
        EXPECT_EQ(DieDlg::Instance(), nullptr);
        // In the first pass the count goes from 1 to 2 after the box is destroyed. In the second
        // it is 2 straight after the defeat's wait.
        EXPECT_EQ(begun, 2) << "the hunt goes on without the box";
        page->OnRunBegin = nullptr;
    }
}

TEST_F(StageLoopTest, FreezeHoldsTheFightWhileTheRunClockGoesOn) {
    page->StagePlay(1, STAGETYPE::BOSS, nullptr);  // a fresh hero needs about 20 s for this boss
    Seconds(8);
    ZQObject* boss = mobs->m_kMoblist.at(0).Get();
    ASSERT_NE(boss, nullptr);
    // The fight must already have cost the boss some HP, or an unchanged value during the freeze
    // would prove nothing.
    ASSERT_LT(boss->GetHP(), boss->GetMaxHP());
    ZQGlobal::g_GameStop = true;
    const double bossHp = boss->GetHP();
    const float dist = hero->m_fDist;
    Seconds(30);
    EXPECT_DOUBLE_EQ(boss->GetHP(), bossHp);  // no attack turn while frozen
    EXPECT_FLOAT_EQ(hero->m_fDist, dist);
    // By now 8 + 30 = 38 s have passed, well over the boss time, yet no end is reported while the
    // freeze lasts.
    EXPECT_TRUE(ends.empty());
    ZQGlobal::g_GameStop = false;
    Frames(1);
    // frozen time counted against the 25 s: a defeat as soon as it resumes
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].victory);
    EXPECT_GE(ends[0].seconds, 25);
}

TEST_F(StageLoopTest, LostAdventureGivesItsTicketBackAfterTwoSeconds) {
    // Shortened so that the defeat comes quickly; the idle hero leaves time as the one way for
    // this run to end.
    ZQGlobal::ADVENTURETIME = 2;
    IdleHero();
    // Starting the run through StagePlay takes no ticket, so the refund shows as a plain step from
    // 4 to 5.
    coins->SetCoin(COIN::TICKET, 4);
    page->StagePlay(1, STAGETYPE::ADVENTURE, nullptr);
    EXPECT_EQ(Results("Play_Adventure_Count"), std::vector<std::string>{""});  // no parameter
    ASSERT_TRUE(UntilRuns(1, 10));
    EXPECT_FALSE(ends[0].victory);
    // The checks at 1.9 s and 2.1 s after the end stand on either side of the 2 s wait. Both the
    // refund and the result event must fall between them.
    Seconds(1.9f);
    EXPECT_DOUBLE_EQ(coins->GetCoin(COIN::TICKET), 4);
    EXPECT_TRUE(Results("Play_Adventure_Result").empty());
    Seconds(0.2f);
    EXPECT_DOUBLE_EQ(coins->GetCoin(COIN::TICKET), 5);
    EXPECT_EQ(Results("Play_Adventure_Result"), std::vector<std::string>{"패"});
}

TEST_F(StageLoopTest, ScoreDungeonSendsOneScoreWrite) {
    // The score dungeon runs on the adventure time too, so 6 s is enough to end it within the 10 s
    // limit below.
    ZQGlobal::ADVENTURETIME = 6;
    StrongHero();
    page->StagePlay(1, STAGETYPE::DUNGUN3, nullptr);
    ZQSimob* boss = ZQSimob::Instance();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->NTeam, 1);
    EXPECT_EQ(boss->gameObject()->name(), "BossMob");
    ASSERT_TRUE(UntilRuns(1, 10));
    EXPECT_FALSE(ends[0].victory);  // the score boss never falls
    // Noted when the run ends, to fix the value that the write sent later must carry.
    const int score = boss->GetScore();
    EXPECT_EQ(Writes("DScore"), 0);  // after the defeat's wait
    Seconds(2.1f);
    std::string value;
    EXPECT_EQ(Writes("DScore", &value), 1);
    EXPECT_EQ(value, std::to_string(score));
    // Long enough for the next hunt to be under way, where a second write from the finished
    // dungeon would show up.
    Seconds(5);
    EXPECT_EQ(Writes("DScore"), 1);  // the hunt after it writes none
}

TEST_F(StageLoopTest, StagePlayDuringARunDropsItWithoutPayout) {
    StrongHero();
    coins->SetCoin(COIN::STAGE, 1);
    coins->SetCoin(COIN::TICKET, 3);
    bool paid = false;
    for (auto kind : {STAGETYPE::BOSS, STAGETYPE::ADVENTURE, STAGETYPE::DUNGUN3}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // The callback must not run either, as it belongs to a win and this run is cut off after a
        // second.
        page->StagePlay(1, kind, [&] { paid = true; });
        Seconds(1);
        page->StagePlay(1, STAGETYPE::STAGE, nullptr);
    }
    // Longer than the 1 s and 2 s waits after a run, so a payout left over from one of the dropped
    // runs would have come by now.
    Seconds(4);
    EXPECT_FALSE(paid);
    EXPECT_TRUE(Results("Play_Boss_Result").empty());
    EXPECT_TRUE(Results("Play_Adventure_Result").empty());
    EXPECT_EQ(Writes("DScore"), 0);
    EXPECT_DOUBLE_EQ(coins->GetCoin(COIN::STAGE), 1);
    EXPECT_DOUBLE_EQ(coins->GetCoin(COIN::TICKET), 3);
    EXPECT_EQ(page->NowStage[0], 1);
    // The list holds hunts as well, so this also needs the last hunt to be still going.
    EXPECT_TRUE(ends.empty());
}

TEST_F(StageLoopTest, AStageOutsideTheListPlaysItsNearestEnd) {
    const int last = static_cast<int>(table->GetStageInfo(STAGETYPE::STAGE)->size());
    // Pairs of the stage asked for and the stage played: anything below 1 becomes 1, and anything
    // past the end becomes the last one, whether by one step or by far.
    const std::pair<int, int> cases[] = {{0, 1}, {-3, 1}, {last + 1, last}, {100000, last}};
    for (auto [stage, played] : cases) {
        SCOPED_TRACE(stage);
        ends.clear();
        page->StagePlay(stage, STAGETYPE::STAGE, nullptr);
        EXPECT_EQ(page->NowStage[0], played);
        // The loaded row must match the corrected number too, not just the number shown.
        EXPECT_EQ(page->m_kStageData.ID, table->GetStageData(played, STAGETYPE::STAGE).ID);
        EXPECT_GT(mobs->GetMobCount(), 0);
        Seconds(2);
        EXPECT_TRUE(ends.empty());  // no victory over an empty line-up
    }
}

TEST_F(StageLoopTest, TheLastBossWonKeepsThePlayerOnTheLastStage) {
    const int last = static_cast<int>(table->GetStageInfo(STAGETYPE::BOSS)->size());
    // The test uses one number for both lists, which works while they are equally long.
    ASSERT_EQ(static_cast<int>(table->GetStageInfo(STAGETYPE::STAGE)->size()), last);
    StrongHero();
    coins->SetCoin(COIN::STAGE, last);
    page->StagePlay(last, STAGETYPE::BOSS, nullptr);
    // the last boss falls to the first blow and never lands one
    hero->SetMusuk(60);
    // The HP is written directly, so no hit is processed here. An entry whose mob is gone is
    // skipped.
    for (auto& m : mobs->m_kMoblist)
        if (ZQObject* mob = m.Get()) mob->m_NowHP = 1;
    ASSERT_TRUE(UntilRuns(1, 40));
    ASSERT_TRUE(ends[0].victory);
    Seconds(1.1f);
    // the progress stays past the list; hunting goes on on the last stage
    EXPECT_DOUBLE_EQ(coins->GetCoin(COIN::STAGE), last + 1);
    EXPECT_EQ(page->StageType, 0);
    EXPECT_EQ(page->NowStage[0], last);
    EXPECT_EQ(page->m_kStageData.ID, table->GetStageData(last, STAGETYPE::STAGE).ID);

    // The progress is one past the list at this point, and the boss page must load the last boss,
    // not an empty line-up.
    page->OnBossMap();  // the boss button fights the last boss again
    EXPECT_EQ(page->NowStage[0], last);
    EXPECT_EQ(page->m_kStageData.ID, table->GetStageData(last, STAGETYPE::BOSS).ID);
    EXPECT_GT(mobs->GetMobCount(), 0);

    page->OnDugionExit();  // and leaving a special run hunts there too
    EXPECT_EQ(page->NowStage[0], last);
    EXPECT_EQ(page->m_kStageData.ID, table->GetStageData(last, STAGETYPE::STAGE).ID);
    EXPECT_GT(mobs->GetMobCount(), 0);
}

TEST_F(StageLoopTest, VictoryCallbackRunsAfterThePayoutAndOnce) {
    StrongHero();
    coins->SetCoin(COIN::STAGE, 1);
    int calls = 0;
    double progressSeen = 0;
    // The balance is read inside the callback, so a value of 2 shows that the raised progress was
    // in place before the call.
    page->StagePlay(1, STAGETYPE::BOSS, [&] {
        ++calls;
        progressSeen = coins->GetCoin(COIN::STAGE);
    });
    // Three ends are the boss fight and two hunts after it. The callback belongs to the boss run,
    // and one call in all shows that the hunts did not inherit it.
    ASSERT_TRUE(UntilRuns(3, 120));
    EXPECT_EQ(calls, 1);
    EXPECT_DOUBLE_EQ(progressSeen, 2);
}

TEST_F(StageLoopTest, EachRunStartsWithAnEmptyHitList) {
    // basic swings never empty the hero's hit list: the run's set-up does,
    // or an idle hunt keeps every mob it ever struck
    std::vector<std::size_t> atStart;
    // Sampled at the moment a run begins, before its first swing can add anything.
    page->OnRunBegin = [&] { atStart.push_back(hero->m_kDetected.size()); };
    page->StagePlay(1, STAGETYPE::STAGE, nullptr);
    ASSERT_TRUE(UntilRuns(3, 150));
    // Shows that swings do fill the list; without this, the zeros below could just mean that
    // nothing is ever added.
    EXPECT_FALSE(hero->m_kDetected.empty());  // the run's own hits
    ASSERT_GE(atStart.size(), 3u);
    for (std::size_t n : atStart) EXPECT_EQ(n, 0u);
}

// ---------------------------------------------------------- determinism ----

TEST_F(StageLoopTest, TheSameSeedsGiveTheSameAccount) {
    auto play = [&] {
        // Inventory, upgrade, progress and run list are put back before each play.
        inven->AddJObject(engine::MakeArray());
        StrongHero();
        coins->SetCoin(COIN::STAGE, 1);
        ends.clear();
        engine::Device::Seed(42);
        // Both random sources are seeded, since a draw from an unseeded one could make the two
        // logs differ.
        ZQLib::RandomInit(42);
        std::ostringstream log;
        // This replaces the fixture's handler, so it has to add to the run list itself or
        // UntilRuns would never see an end.
        page->OnRunEnd = [&](const GamePlay::RunRecord& r) {
            ends.push_back(r);
            log << r.kind << " " << r.stage << " " << r.victory << " " << r.seconds << " gold "
                << coins->GetCoin(COIN::GOLD) << " exp " << coins->GetCoin(COIN::EXP) << " cube "
                << coins->GetCoin(COIN::CUBE) << " dice " << coins->GetCoin(COIN::DICE) << "\n";
        };
        page->StagePlay(1, STAGETYPE::STAGE, nullptr);
        // Two hunts are logged, then the boss run drops the hunt that has just followed them. The
        // limit of 4 below counts from the same list, so it waits for two more ends: the boss and
        // the hunt after it.
        UntilRuns(2, 120);
        page->StagePlay(1, STAGETYPE::BOSS, nullptr);
        UntilRuns(4, 120);
        return log.str();
    };
    const std::string a = play();
    const std::string b = play();
    EXPECT_EQ(ends.size(), 4u);
    EXPECT_EQ(a, b);
    // The log line starts with kind, stage and victory, so this text is a boss run on stage 1 that
    // was won.
    EXPECT_NE(a.find("1 1 1 "), std::string::npos) << a;  // the boss fell
}

// ----------------------------------------------------------- score boss ----

namespace {

// A hitter whose damage the test sets, on no team of the line-up.
struct Hammer : ZQObject {
    ENGINE_COMPONENT(Hammer, ZQObject)
    double damage = 0;
    double GetTotalDamage() override { return damage; }
    double GetHitValue() override { return 1e9; }
};
ENGINE_NO_METHODS(Hammer)

}  // namespace

TEST_F(StageLoopTest, ScoreBossRisesALevelInsteadOfFalling) {
    auto* hammer = engine::GameObject::Create("Hammer")->AddComponent<Hammer>();
    // A team different from the boss's own, which is 1.
    hammer->NTeam = 7;
    hammer->SetMaxHP(1);
    auto* boss = engine::GameObject::Create("Simob")->AddComponent<ZQSimob>();
    boss->Create("skin1", 1, 1000, 0);
    ASSERT_EQ(ZQSimob::Instance(), boss);
    EXPECT_EQ(boss->NTeam, 1);
    EXPECT_EQ(boss->GetScore(), 2000);  // level 1 at full HP

    // At level L the full HP is 1000 x L x L, and the score is 1000 x L plus up to 1000 for the
    // share of HP left. Level 3 with 4500 of 9000 HP scores 3000 + 500 = 3500. After a rise the
    // boss is at full HP: from level 2 a hit of 10000 leads to level 5 with 25000, and nothing of
    // the blow is carried over. The level stops at kMaxLevel, even for a damage far too large for
    // an integer.
    const struct {
        const char* name;
        int level;
        double hpLeft;
        double hit;
        int levelAfter;
        double hpAfter;
        int scoreAfter;
    } cases[] = {
        {"a hit that empties the HP", 1, 400, 500, 2, 4000, 3000},
        {"a hit smaller than the HP", 3, 9000, 4500, 3, 4500, 3500},
        {"a hit past several levels", 2, 4000, 10000, 5, 25000, 6000},
        {"a huge hit", 1, 1000, 1e300, ZQSimob::kMaxLevel, 1000.0 * ZQSimob::kMaxLevel * ZQSimob::kMaxLevel,
         ZQSimob::kMaxLevel * 1000 + 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The level is set first because the maximum HP follows from it, and the HP left is set
        // last so that it holds the case's value whatever the new maximum does to it.
        boss->NLevel(c.level);
        boss->SetMaxHP(boss->GetMaxHP());
        boss->m_NowHP = c.hpLeft;
        hammer->damage = c.hit;
        boss->Hit(hammer);
        EXPECT_EQ(boss->NLevel(), c.levelAfter);
        EXPECT_DOUBLE_EQ(boss->GetHP(), c.hpAfter);
        EXPECT_EQ(boss->GetScore(), c.scoreAfter);
        EXPECT_FALSE(boss->m_bDieFlag);
        // The boss's own damage grows with the square of its level, like its HP: 100 at level 1,
        // 2500 at level 5.
        EXPECT_DOUBLE_EQ(boss->GetDamage(), 100.0 * c.levelAfter * c.levelAfter);
    }
    // Two states play a clip of another name: idle plays the appearance clip and hit plays the
    // idle one. The skill clip keeps its own name.
    EXPECT_EQ(boss->GetAniString(ZQEnum::AnimState::idle), "appearance");
    EXPECT_EQ(boss->GetAniString(ZQEnum::AnimState::hit), "idle");
    EXPECT_EQ(boss->GetAniString(ZQEnum::AnimState::skill03), "skill03");
}

TEST_F(StageLoopTest, ScoreBossShowGoesUnderTheBoss) {
    auto* show = engine::GameObject::Create("ShowTemplate")->AddComponent<PdAction>();
    auto* boss = engine::GameObject::Create("Simob")->AddComponent<ZQSimob>();
    // The template has to be in place before Create, which makes the boss's own copy of it in
    // m_kPdAction.
    boss->m_kPrefab = engine::Handle<PdAction>(show);
    boss->Create("skin1", 1, 1000, 0);
    ASSERT_NE(boss->m_kPdAction.Get(), nullptr);
    EXPECT_EQ(boss->m_kPdAction->gameObject()->parent(), boss->gameObject());
    EXPECT_EQ(boss->m_kPdAction->m_kAniObject.Get(), boss);  // the show drives this boss
    // A handle to the copy is taken while the boss still refers to it, so that its end can be seen
    // after Close. The frame after Close gives the destruction time to take effect.
    engine::Handle<engine::GameObject> copy(boss->m_kPdAction->gameObject());
    boss->Close();
    Frames(1);
    EXPECT_EQ(copy.Get(), nullptr);
}

TEST_F(StageLoopTest, TheScoreBossPlaysItsEntranceShowAndThenItsAttackShows) {
    ZQGlobal::ADVENTURETIME = 30;
    page->StagePlay(1, STAGETYPE::DUNGUN3, nullptr);
    ZQSimob* boss = ZQSimob::Instance();
    ASSERT_NE(boss, nullptr);
    PdAction* show = boss->m_kPdAction.Get();
    ASSERT_NE(show, nullptr);
    EXPECT_TRUE(show->gameObject()->activeInHierarchy());
    auto* player = show->GetComponent<engine::Animation>();
    ASSERT_NE(player, nullptr);
    // The clips are found by number, "simob0" for the entrance and higher numbers for the attacks,
    // so a gap in the names would leave a show with nothing to play.
    for (int i = 0; i < ZQSimob::kShowClips; ++i) {
        const auto clip = player->GetClip("simob" + std::to_string(i));
        ASSERT_TRUE(clip) << i;
        EXPECT_GT(clip->length, 1.0f) << i;
    }
    Seconds(1.9f);
    EXPECT_FALSE(player->isPlaying()) << "the entrance waits 2 s";
    EXPECT_TRUE(hero->m_visible->activeSelf());
    // Six frames are 0.2 s, which takes the time from 1.9 s to 2.1 s, just past the entrance's
    // wait.
    Frames(6);
    EXPECT_TRUE(player->IsPlaying("simob0"));
    EXPECT_EQ(zqtest::WornBy(*boss).clip, "appearance");
    EXPECT_FALSE(hero->m_visible->activeSelf()) << "the entrance is the boss's alone";
    // By now the entrance clip has run out, the hero is shown again and an attack show should be
    // on.
    Seconds(4.0f);
    EXPECT_FALSE(player->IsPlaying("simob0"));
    EXPECT_TRUE(hero->m_visible->activeSelf());
    bool attack = false;
    // Any of the four attack clips will do, as the test does not fix which one is picked.
    for (int i = 1; i <= 4; ++i) attack = attack || player->IsPlaying("simob" + std::to_string(i));
    EXPECT_TRUE(attack) << "an attack show follows the entrance";
}

TEST_F(StageLoopTest, AdventureAwardsOnlyACompanionNotYetOwned) {
    StrongHero();
    int stage = 0;
    // Looks for the first adventure stage whose row names a companion; stage stays 0 if there is
    // none, and the check below then stops the test.
    for (int s = 1; s <= 90 && !stage; ++s)
        if (table->GetStageData(s, STAGETYPE::ADVENTURE).FriendItem > 0) stage = s;
    ASSERT_GT(stage, 0);
    const int mate = table->GetStageData(stage, STAGETYPE::ADVENTURE).FriendItem;
    for (const int owned : {0, 3}) {
        SCOPED_TRACE(owned);
        ends.clear();
        // Sets the owned grade before the run, because StagePlay is where it is decided whether
        // there is a companion to win.
        inven->GetItem(mate)->NUsed(owned);
        engine::Analytics::Reset();
        page->StagePlay(stage, STAGETYPE::ADVENTURE, nullptr);
        EXPECT_EQ(page->m_kFriendItem != nullptr, owned == 0);
        ASSERT_TRUE(UntilRuns(1, 70));
        ASSERT_TRUE(ends[0].victory);
        EXPECT_EQ(Results("Play_Adventure_Result"), std::vector<std::string>{"승"});
        // A new companion goes from 0 to 1. One already at grade 3 stays at 3, where a careless
        // award would set it back to 1.
        EXPECT_EQ(inven->GetItem(mate)->NUsed(), owned == 0 ? 1 : owned);  // an owned grade is kept
        page->StagePlay(1, STAGETYPE::STAGE, nullptr);
    }
}

TEST_F(StageLoopTest, PromotionFightWonRaisesTheGradeAndWritesIt) {
    StrongHero();
    // Grade and quest count are noted beforehand, as the checks are for a step of exactly one.
    const int grade = profile->Grade();
    const double quest = inven->Quest.at(5)->NCount();
    page->StagePlay(1, STAGETYPE::GRADE, nullptr);
    EXPECT_EQ(Results("Play_Character_Count"), std::vector<std::string>{""});
    ASSERT_TRUE(UntilRuns(1, 70));
    ASSERT_TRUE(ends[0].victory);
    EXPECT_EQ(profile->Grade(), grade + 1);
    std::string written;
    // One write, no more: the raised grade must reach the server side and must not be sent again.
    EXPECT_EQ(Writes("Grade", &written), 1);
    EXPECT_EQ(written, std::to_string(grade + 1));
    EXPECT_DOUBLE_EQ(inven->Quest.at(5)->NCount(), quest + 1);
    EXPECT_EQ(Results("Play_Character_Result"), std::vector<std::string>{"승"});
}

// ------------------------------------------------------------ the skills ----

namespace {

// A learned attack-power skill in the selected loadout.
std::shared_ptr<ZQStruct::SLOTITEM> AttackSkill(ZQInvenManager& inven, ZQArrayManager& table, float lifetime,
                                                float cooltime = 0) {
    // Item 63 is at index 62, because the inventory list counts from zero while the table is asked
    // by item number.
    auto rec = inven.m_nInvenDB.at(63 - 1);
    // This changes the shared table row itself, so both helper arguments apply to anything else
    // that reads item 63 from this table afterwards.
    auto& row = const_cast<ZQStruct::SKILLDATA&>(*table.GetItemData(63)->SkillData);
    row.SkillType = ZQEnum::SKILLPOWER::DAMAGE;
    row.Buff = 0;
    row.Stack = 0;
    row.needattack = 0;
    row.lifetime = lifetime;
    row.cooltime = cooltime;
    rec->SetItem(0, 1, 2);
    // The row is changed before the record is reset and put into the loadout, so the skill is set
    // up with the new times. The loadout is chosen before the skill goes into its first slot.
    rec->Reset();
    inven.InitActiveSkill();
    inven.SelectSkill(0);
    inven.UpdateActiveSkill(0, rec);
    return rec;
}

}  // namespace

TEST_F(StageLoopTest, EveryRunStartsWithTheLoadoutOffItsCooldowns) {
    StrongHero();
    // A cooldown of 100 s cannot run out by itself here, since no frame passes between the start
    // of the skill and the checks.
    auto skill = AttackSkill(*inven, *table, 0, 100);
    for (auto type : {STAGETYPE::STAGE, STAGETYPE::BOSS}) {
        SCOPED_TRACE(static_cast<int>(type));
        skill->StartSkill();
        skill->StartSkill();
        ASSERT_TRUE(skill->IsCooltime());
        page->StagePlay(1, type, nullptr);
        // Checked right after StagePlay returns, so the reset has to happen in the set-up and not
        // in the first frames of the run.
        EXPECT_EQ(skill->Runcount, 0);
        EXPECT_FALSE(skill->IsCooltime());
    }
}

TEST_F(StageLoopTest, NoTurnStartsWhileAnAttackSkillRuns) {
    // a hero of no upgrades: the first mob takes several swings
    auto skill = AttackSkill(*inven, *table, 3);
    page->StagePlay(1, STAGETYPE::STAGE, nullptr);
    // Waits at most 30 s of game time for the first mob to be there to fight.
    for (int f = 0; f < 30 * 30 && !mobs->Find(0); ++f) Frames(1);
    ASSERT_NE(mobs->Find(0), nullptr);
    Frames(15);  // the fight is on
    skill->StartSkill();
    Frames(2);   // a turn already begun runs out
    const int swings = hero->m_AttackCount;
    // With the two frames before it this is about 2.6 s, still inside the skill's 3 s, so the
    // swing count must stand still.
    Seconds(2.5f);
    EXPECT_EQ(hero->m_AttackCount, swings);  // the loop waits for the skill
    // Now about 4.1 s after the skill began, which leaves a good second for new swings once it is
    // over.
    Seconds(1.5f);
    EXPECT_GT(hero->m_AttackCount, swings);  // and goes on once it ends
}
