// The server's pushes, sent by the loopback server and handled by the request
// layer: the day change, the chat log and the forced logouts.
#include <gtest/gtest.h>

#include "battle/GamePlay.h"
#include "data/ZQGlobal.h"
#include "data/ZQPlayerPrefs.h"
#include "net/ZQChattingManager.h"
#include "screens/reward/DayCheckDlg.h"
#include "tests/support/NetFixture.h"

using namespace engine;

namespace {

class PushTest : public zqtest::NetFixture {
protected:
    // The login gives the idx under which the tests look up the server's copy of the account, and
    // it needs the booted game. DailyReward starts at a known {2, 0, 0}, so a test can tell from
    // it how many resets ran.
    void SetUp() override {
        NetFixture::SetUp();
        Boot();
        idx = LoginAs("Guest_9");
        GiveItems(400);
        ZQHeroManager::Instance()->DailyReward = {2, 0, 0};
    }
    static Json Push(const char* name) {
        Json d = MakeObject();
        d->Add("Msg", name);
        return d;
    }
    // Sends the pushes in one write and lets one frame handle them.
    void Deliver(const std::vector<Json>& pushes) {
        // The framed size of the pushes tells when the last byte has arrived. Stepping earlier
        // could handle only some of them in that frame.
        std::size_t bytes = 0;
        for (auto& p : pushes) bytes += zqserver::TestServer::Frame(p).size();
        ASSERT_TRUE(server->SendFrames(pushes));
        ASSERT_TRUE(WaitIo([&] { return Sock()->BufferedBytes() >= bytes; }));
        Runtime::Step();
    }
    int64_t idx = 0;
};

}  // namespace

TEST_F(PushTest, DayChangeRaisesTheDayWritesItResetsAndOpensTheCheckIn) {
    ZQGlobal::DAYCOUNT = 40;
    auto* inven = ZQInvenManager::Instance();
    inven->GetItem(237)->Init(2, 0, 236, 237);  // a claimed daily quest
    // Day 41 lies between the starting day 40 and the final day 42, so the booster runs out during
    // the two day changes.
    inven->GetItem(378)->Init(1, 41, 377, 378);  // a booster running until day 41
    inven->GetItem(310)->Init(0, 2, 309, 310);   // the tutorial is over
    // Both counters start above zero, since a reset could not be seen on a value that was already
    // 0.
    ZQPlayerPrefs::SetInt("수련동굴", 3);
    ZQPlayerPrefs::SetInt("ScrollADCOUNT2", 1);

    Deliver({Push("TodayFunction"), Push("TodayFunction")});
    EXPECT_EQ(ZQGlobal::DAYCOUNT, 42);
    EXPECT_EQ(ZQHeroManager::Instance()->DayCount, 42);
    // The server receives on its own time, so both writes must be in before writes[0] and
    // writes[1] are read.
    ASSERT_TRUE(server->WaitForRequests("UpdateDB", 2));
    auto writes = server->RequestsOf("UpdateDB");
    EXPECT_EQ(writes[0].document->Get("UpdateData")->ToJson(false), R"({"DayCount":41})");
    EXPECT_EQ(writes[1].document->Get("UpdateData")->ToJson(false), R"({"DayCount":42})");
    // A received request is not yet a changed row, so frames run until the server's user shows day
    // 42.
    ASSERT_TRUE(Pump([&] { return server->User(idx)->Get("DayCount")->AsInt() == 42; }));

    // two resets: two attendance days, the counters of the day, the records
    EXPECT_EQ(ZQHeroManager::Instance()->DailyReward, (std::vector<int>{2, 1, 1}));
    EXPECT_EQ(ZQPlayerPrefs::GetString("수련동굴"), "0");
    EXPECT_EQ(ZQPlayerPrefs::GetString("ScrollADCOUNT2"), "0");
    EXPECT_EQ(inven->GetItem(237)->NUsed(), 0);
    EXPECT_EQ(inven->GetItem(378)->NUsed(), 0) << "its last day has come";
    EXPECT_TRUE(GamePlay::Instance()->m_bToday);
    EXPECT_TRUE(DayCheckDlg::Instance()->bShow);
}

TEST_F(PushTest, DayChangeDuringTheTutorialLeavesTheCheckInClosed) {
    ZQInvenManager::Instance()->GetItem(310)->Init(0, 1, 309, 310);  // tutorial record below level 2
    Deliver({Push("TodayFunction")});
    EXPECT_EQ(ZQGlobal::DAYCOUNT, 1);
    // Only the check-in stays closed: the day still rises by one, and a single reset turns {2, 0,
    // 0} into {2, 1, 0}.
    EXPECT_EQ(ZQHeroManager::Instance()->DailyReward, (std::vector<int>{2, 1, 0}));
    ASSERT_TRUE(server->WaitForRequests("UpdateDB", 1));
    EXPECT_FALSE(DayCheckDlg::Instance()->bShow);
}

TEST_F(PushTest, ChatPushesFillTheChatLogWithTheGettersDefaults) {
    Json chat = Push("ChattingMsg");
    chat->Add("ID", 17);
    chat->Add("CharNumber", 3);
    chat->Add("Grade", 4);
    chat->Add("Name", "Mina");
    chat->Add("ChattingMsg", "안녕");
    // This push carries its id as ChattID and has no CharNumber or Grade, which must read as 0.
    // The first push lacks ChatTime instead, which must become the text of MinDate().
    Json secret = Push("SecretChatt");
    secret->Add("ChattID", 21);
    secret->Add("Name", "Jun");
    secret->Add("ChattingMsg", "hi");
    secret->Add("ChatTime", MakeDate(2024, 5, 6, 7, 8, 9));
    Deliver({chat, secret});
    auto& log = ZQChattingManager::Instance()->m_kList;
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].ID, 17);
    EXPECT_EQ(log[0].CharNumber, 3);
    EXPECT_EQ(log[0].Grade, 4);
    EXPECT_EQ(log[0].ChattingMsg, "안녕");
    EXPECT_EQ(log[0].ChatTime, ToText(MinDate()));
    EXPECT_EQ(log[1].ID, 21);
    EXPECT_EQ(log[1].CharNumber, 0);
    EXPECT_EQ(log[1].Grade, 0);
    EXPECT_EQ(log[1].Name, "Jun");
    EXPECT_EQ(log[1].ChatTime, ToText(MakeDate(2024, 5, 6, 7, 8, 9)));
}

TEST_F(PushTest, ForcedLogoutsShowTheirToastAndQuitTwoSecondsLater) {
    const std::pair<const char*, const char*> cases[] = {
        {"BlockUser", "접속이 차단된 유저입니다!"},
        {"RejectUser", "해킹이 발생하였습니다. 강퇴조치합니다!"},
        {"ExitGame", "같은 유저로 접속이 되었습니다!"},
    };
    for (auto [name, toast] : cases) {
        SCOPED_TRACE(name);
        // Each case ends with a quit request, so the next one needs a fresh runtime, or its check
        // that no quit is pending yet would fail.
        Runtime::Reset();
        Boot();
        Connect();
        // Clearing after the connection is up leaves only what this push logs for the toast check.
        Log::Clear();
        Deliver({Push(name)});
        EXPECT_TRUE(Log::Contains(std::string("notice: ") + toast));
        // Deliver ran exactly one frame, so this is the time of the frame that showed the toast,
        // and the two seconds count from here.
        const double shown = Time::timeAsDouble();
        EXPECT_FALSE(Application::QuitRequested());
        ASSERT_TRUE(Pump([] { return Application::QuitRequested(); }, 90));
        // The quit can only fall on a frame, hence a tolerance of one and a half frames.
        EXPECT_NEAR(Time::timeAsDouble() - shown, 2.0, 1.5 * Time::kFrame);
    }
}

TEST_F(PushTest, QuietAndUnknownPushes) {
    Log::Clear();
    Deliver({Push("AddUser"), Push("ShootFunc"), Push("RefuseChatt"), Push("NoSuchPush")});
    EXPECT_TRUE(Log::Contains("notice: 상대방이 거절하였습니다!"));
    EXPECT_TRUE(Log::Contains("no push handler named \"NoSuchPush\""));
    // The one error allowed is for the unknown name; the three known pushes must log none, and the
    // connection must survive all four.
    EXPECT_EQ(Log::Count(LogLevel::Error), 1);
    EXPECT_EQ(State(), ZQSocket::N_STATE::CONNECTED);
    // The nine are the names pushed across these tests, without NoSuchPush; a handler added or
    // removed changes this number.
    EXPECT_EQ(ZQSocketManager::PushHandlers().size(), 9u);
}
