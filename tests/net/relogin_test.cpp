// The session across a server restart: the kept login goes out first on
// every later connection, what its reply says (refusal, another or a new
// account, the day change) and nothing more; saves the server refuses go
// out again.
#include <gtest/gtest.h>

#include "battle/GamePlay.h"
#include "data/ZQPlayerPrefs.h"
#include "lib/ZQJSon.h"
#include "tests/support/NetFixture.h"
#include "tests/support/TempDir.h"
#include "ui/MessageOneBoxDlg.h"

using namespace engine;
using N_STATE = ZQSocket::N_STATE;

namespace {

class ReloginTest : public zqtest::NetFixture {
protected:
    // The server again on the same port, with the same database file when
    // it had one: what a kill and a new start of the program leave.
    void RestartServer(bool holdGreetings = false) {
        const int port = server->Port();
        server->Stop();
        zqserver::TestServer::Options options;
        options.bind = {"127.0.0.1", "127.0.0.2"};
        options.port = port;
        options.db = db;
        server = std::make_unique<zqserver::TestServer>(options);
        if (holdGreetings) server->SetGreeting(zqserver::TestServer::Greeting::Hold);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
    }
    void UseDatabase() {
        db = (dir.path / "players.db").string();
        RestartServer();
    }

    // Logged in with the profile's account and an inventory of 20 records.
    void Ready(const std::string& id = "Guest_18") {
        Boot({"hostA", "hostB"});
        idx = LoginAs(id);
        ASSERT_GT(idx, 0);
        GiveItems(20);
    }
    static ZQStruct::SLOTITEM& Item(int id) { return *ZQInvenManager::Instance()->GetItem(id); }
    static bool Greeted() { return Sock()->IsGreeted(); }

    double Stored(int slot) const {
        Json inven = server->Inventory(idx);
        if (!inven) return -1;
        for (const auto& e : inven->Items())
            if (e->Get("Slot") && e->Get("Slot")->AsInt() == slot) return e->Get("NCount")->AsReal();
        return -1;
    }
    // Saves what is marked and waits for the answer; its "Result".
    static std::string Save() {
        std::string result;
        bool answered = false;
        Requests()->SaveGameData([&](const Json& r) {
            answered = true;
            result = ZQJSon::GetString(r, "Result").value_or("");
        });
        if (!Pump([&] { return answered; })) return "no answer";
        return result;
    }

    zqtest::TempDir dir{"zq-relogin"};
    std::string db;
    int64_t idx = 0;
};

}  // namespace

TEST_F(ReloginTest, AfterARestartOnItsDatabaseTheGameLogsInAgainFirstAndEverySaveIsStored) {
    UseDatabase();
    Ready();
    Item(3).NCount(7);
    ASSERT_EQ(Save(), "ok");
    ASSERT_EQ(Stored(2), 7.0);
    // state the server holds differently: a change not saved yet, settings, hero
    ZQPlayerPrefs::SetString("수련동굴", "2");
    Item(5).NCount(3);
    Item(5).MaxValue = 4;
    auto* profile = ZQHeroManager::Instance();
    profile->Grade(4);
    const int grade = profile->Grade();
    const auto settings = ZQPlayerPrefs::Instance()->m_PlayerPrefs;

    RestartServer(/*holdGreetings=*/true);
    ASSERT_TRUE(Pump([] { return State() == N_STATE::CONNECTED; }, 600));
    ASSERT_TRUE(server->WaitForConnections(1));
    // made before the new connection is greeted: it waits behind the login
    Requests()->SaveGameData();
    server->ReleaseGreetings();
    ASSERT_TRUE(Pump([&] { return server->RequestCount("UpdateGameData") == 1 && Sock()->m_FuctionList.empty(); }));
    auto requests = server->Requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0].script, "login");
    EXPECT_EQ(ZQJSon::GetString(requests[0].document, "ID"), "Guest_18");
    EXPECT_EQ(server->RequestCount("login"), 1u);
    EXPECT_EQ(Stored(4), 3.0);
    EXPECT_EQ(Item(5).MaxValue, 0);

    // the re-login changed nothing of the player's state
    EXPECT_EQ(profile->ID, idx);
    EXPECT_EQ(profile->Grade(), grade);
    EXPECT_EQ(ZQPlayerPrefs::Instance()->m_PlayerPrefs, settings);
    EXPECT_EQ(Item(3).NCount(), 7.0);
    EXPECT_FALSE(zqtest::BoxShown());
    EXPECT_FALSE(MessageOneBoxDlg::Instance()->IsShow());

    // and so on after it, the row writes too
    Item(6).NCount(11);
    EXPECT_TRUE(Item(6).m_bUpdated());
    ASSERT_EQ(Save(), "ok");
    EXPECT_EQ(Stored(5), 11.0);
    bool written = false;
    Requests()->UpdateUser("SelectSkill", 2, [&] { written = true; });
    ASSERT_TRUE(Pump([&] { return written; }));
    EXPECT_EQ(server->User(idx)->Get("SelectSkill")->AsInt(), 2);
}

TEST_F(ReloginTest, AServerThatLostTheAccountGetsNoFurtherSaveAndThePlayerTheBox) {
    Ready();
    RestartServer();  // in memory: the player's account is gone
    ASSERT_TRUE(Pump([] { return zqtest::BoxShown(); }, 600));
    EXPECT_EQ(zqtest::BoxTitle(), "재접속");
    EXPECT_TRUE(Log::Contains("no further save"));
    EXPECT_EQ(server->RequestCount("login"), 1u);

    Item(2).NCount(5);
    EXPECT_FALSE(Requests()->CanSave());
    Requests()->SaveGameData();
    Pump([] { return false; }, 30);
    EXPECT_EQ(server->RequestCount("UpdateGameData"), 0u);
    EXPECT_TRUE(Item(2).m_bUpdated()) << "the change stays for a later session";
}

namespace {

struct ReloginCase {
    const char* what;
    const char* result;
    int64_t accountOffset;
    const char* first;
    const char* todaycheck;
    bool stops;    // saves stop and the restart box shows
    bool refused;  // the refusal message, which quits
    bool daily;    // the daily reset runs
    friend void PrintTo(const ReloginCase& c, std::ostream* os) { *os << c.what; }
};

class ReloginReplyTest : public ReloginTest, public ::testing::WithParamInterface<ReloginCase> {};

}  // namespace

TEST_P(ReloginReplyTest, DecidesWhetherTheSessionGoesOn) {
    const ReloginCase& c = GetParam();
    Ready();
    server->Silent("login");
    ZQPlayerPrefs::SetString("수련동굴", "2");
    server->CloseConnections();
    ASSERT_TRUE(Pump([&] { return server->RequestCount("login") == 2; }, 600));
    Json relogin = Last("login").document;
    EXPECT_EQ(ZQJSon::GetString(relogin, "ID"), "Guest_18");
    Json user = MakeObject();
    user->Add("_id", idx + c.accountOffset);
    Json reply = MakeObject();
    reply->Add("Func", relogin->Get("Func")->ToText());
    reply->Add("Result", c.result);
    reply->Add("UserData", user);
    reply->Add("first", c.first);
    reply->Add("Todaycheck", c.todaycheck);
    ASSERT_TRUE(server->Push(reply));
    ASSERT_TRUE(Pump([] { return Sock()->m_FuctionList.empty(); }));
    Runtime::Step();

    EXPECT_EQ(Requests()->m_bSaveStopped, c.stops);
    EXPECT_EQ(zqtest::BoxShown(), c.stops);
    if (c.stops) {
        EXPECT_EQ(zqtest::BoxTitle(), "재접속");
    }
    EXPECT_EQ(MessageOneBoxDlg::Instance()->IsShow(), c.refused);
    if (c.refused) {
        EXPECT_EQ(MessageOneBoxDlg::Instance()->m_Message->text(), "죄송합니다. 서버 점검 중입니다. 잠시 뒤에 접속해 주세요.");
    }
    EXPECT_EQ(ZQPlayerPrefs::GetString("수련동굴"), c.daily ? "0" : "2");
    EXPECT_EQ(GamePlay::Instance()->m_bToday, c.daily);
    EXPECT_EQ(ZQHeroManager::Instance()->ID, idx) << "the profile keeps its account";
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ReloginReplyTest,
    ::testing::Values(ReloginCase{"SameAccount", "ok", 0, "0", "0", false, false, false},
                      ReloginCase{"NewDay", "ok", 0, "0", "1", false, false, true},
                      ReloginCase{"AnotherAccount", "ok", 1, "0", "0", true, false, false},
                      ReloginCase{"NewAccountOfTheSameNumber", "ok", 0, "1", "0", true, false, false},
                      ReloginCase{"Maintenance", "system", 0, "0", "0", false, true, false}),
    [](const ::testing::TestParamInfo<ReloginCase>& info) { return std::string(info.param.what); });

TEST_F(ReloginTest, ASaveTheServerRefusesGoesOutAgainWithItsAllowances) {
    Ready();
    Item(3).NCount(4);
    Item(3).MaxValue = 6;
    Item(8).NCount(1);
    ZQHero::Instance()->m_nID = static_cast<int>(idx + 1);  // a save for another player's number
    Log::Clear();
    ASSERT_EQ(Save(), "fail");
    EXPECT_TRUE(Item(3).m_bUpdated());
    EXPECT_EQ(Item(3).MaxValue, 6);
    EXPECT_TRUE(Item(8).m_bUpdated());
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
    EXPECT_TRUE(Log::Contains("a save for another player's IDX")) << "the warning names the server's error";

    ZQHero::Instance()->m_nID = static_cast<int>(idx);
    Item(3).NCount(9);
    ASSERT_EQ(Save(), "ok");
    Json inven = Last("UpdateGameData").document->Get("inven");
    ASSERT_EQ(inven->Count(), 2u);
    EXPECT_EQ(inven->At(0)->Get("NCount")->AsReal(), 9.0);
    EXPECT_EQ(inven->At(0)->Get("MaxValue")->AsReal(), 6.0);
    EXPECT_EQ(Stored(2), 9.0);
    EXPECT_FALSE(Item(3).m_bUpdated());
}
