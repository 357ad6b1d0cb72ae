// The connection across breaks, against the loopback server: saves the break
// cut off, what the old connection left in the receive buffer, the order of
// requests around the greeting, the quit box during a reconnection, a server
// that never greets, a flood, an empty host, and a connection that never logged in.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "engine/Input.h"
#include "lib/ZQJSon.h"
#include "net/ZQMainGame.h"
#include "tests/support/NetFixture.h"

using namespace engine;
using N_STATE = ZQSocket::N_STATE;

namespace {

class ReconnectTest : public zqtest::NetFixture {
protected:
    // Logged in over hosts A and B with an inventory of 20 unchanged records.
    void Ready(const std::string& id = "Guest_31") {
        Boot({"hostA", "hostB"});
        idx = LoginAs(id);
        ASSERT_GT(idx, 0);
        GiveItems(20);
    }
    static ZQStruct::SLOTITEM& Item(int id) { return *ZQInvenManager::Instance()->GetItem(id); }

    // The connection has broken; no frame has run since, so what it had
    // received is still in the buffer.
    static void WaitForTheBreak() { ASSERT_TRUE(WaitIo([] { return State() == N_STATE::ERROR; })); }
    static bool Greeted() { return Sock()->IsGreeted(); }
    // The server acts for the account only on a connection that logged in
    // as it: once the new connection is greeted, the player logs in again.
    void LogInAgain(const std::string& id = "Guest_31") {
        ASSERT_TRUE(Pump(Greeted));
        ASSERT_EQ(LoginAs(id), idx);
    }

    // The amount the server stored for a slot; -1 when it stored none.
    double Stored(int slot) const {
        Json inven = server->Inventory(idx);
        for (const auto& e : inven->Items())
            if (e->Get("Slot")->AsInt() == slot) return e->Get("NCount")->AsReal();
        return -1;
    }

    int64_t idx = 0;
};

Json Doc(std::initializer_list<std::pair<const char*, JsonArg>> members) {
    Json d = MakeObject();
    for (auto& [k, v] : members) d->Add(k, JsonArg(v));
    return d;
}

}  // namespace

TEST_F(ReconnectTest, ASaveTheConnectionBrokeOffGoesOutAgainAfterTheReconnection) {
    Ready();
    Item(3).NCount(11);
    Item(3).MaxValue = 5;
    Item(7).NCount(2);
    Item(7).MaxValue = 4;
    server->CloseOnRequest("UpdateGameData");
    Requests()->SaveGameData();
    EXPECT_FALSE(Item(3).m_bUpdated());
    EXPECT_EQ(Item(3).MaxValue, 0);
    ASSERT_TRUE(server->WaitForRequests("UpdateGameData", 1));
    EXPECT_TRUE(Last("UpdateGameData").document->Has("Func")) << "every save asks for its answer";
    WaitForTheBreak();
    // changed again while the connection is down: the newest values go
    Item(7).NCount(9);
    Item(7).MaxValue += 3;

    ASSERT_TRUE(Pump([] { return Greeted() && Item(3).m_bUpdated(); }));
    LogInAgain();
    EXPECT_EQ(Item(3).MaxValue, 5);
    EXPECT_EQ(Item(7).MaxValue, 7);
    EXPECT_EQ(Stored(2), -1) << "the server never handled the first save";
    bool stored = false;
    Requests()->SaveGameData([&](const Json& r) { stored = ZQJSon::GetString(r, "Result") == "ok"; });
    ASSERT_TRUE(Pump([&] { return stored; }));
    Json inven = Last("UpdateGameData").document->Get("inven");
    ASSERT_EQ(inven->Count(), 2u);
    EXPECT_EQ(inven->At(0)->Get("MaxValue")->AsReal(), 5.0);
    EXPECT_EQ(inven->At(1)->Get("NCount")->AsReal(), 9.0);
    EXPECT_EQ(inven->At(1)->Get("MaxValue")->AsReal(), 7.0);
    EXPECT_EQ(Stored(2), 11.0);
    EXPECT_EQ(Stored(6), 9.0);
    EXPECT_FALSE(Item(3).m_bUpdated());

    // a reply that had arrived whole before the break answers its save
    Item(5).NCount(4);
    server->CloseOnRequest("UpdateGameData", /*afterReply=*/true);
    bool answered = false;
    Requests()->SaveGameData([&](const Json&) { answered = true; });
    WaitForTheBreak();
    EXPECT_GT(Sock()->BufferedBytes(), 0u);
    ASSERT_TRUE(Pump([&] { return answered; }));
    ASSERT_TRUE(Pump([] { return Sock()->IsSettled() && Greeted(); }));
    Runtime::Step(3);
    EXPECT_FALSE(Item(5).m_bUpdated());
    EXPECT_EQ(Stored(4), 4.0);

    // a save that cannot even be handed to a socket keeps its records
    Sock()->Close();
    Sock()->NetState(N_STATE::CONNECTED);
    Item(8).NCount(1);
    Item(8).MaxValue = 2;
    Requests()->SaveGameData();
    EXPECT_EQ(State(), N_STATE::ERROR);
    EXPECT_TRUE(Item(8).m_bUpdated());
    EXPECT_EQ(Item(8).MaxValue, 2);
}

TEST_F(ReconnectTest, AKickSentJustBeforeTheCloseIsHandledAfterTheReconnection) {
    Ready();
    Bytes tail = zqserver::TestServer::Frame(Doc({{"Msg", "RefuseChatt"}}));
    tail.resize(tail.size() / 2);
    ASSERT_TRUE(server->Push(Doc({{"Msg", "ExitGame"}})));
    ASSERT_TRUE(server->SendRaw(tail));
    server->CloseConnections(/*afterWrites=*/true);
    WaitForTheBreak();
    ASSERT_GT(Sock()->BufferedBytes(), tail.size());

    ASSERT_TRUE(Pump([] { return Log::Contains("같은 유저로 접속이 되었습니다!"); }));
    EXPECT_FALSE(Log::Contains("상대방이 거절하였습니다!")) << "the incomplete tail is dropped";
    // the new connection's stream is read from its start
    ASSERT_TRUE(Pump(Greeted));
    bool replied = false;
    Requests()->GetTopRanking([&](const Json&) { replied = true; });
    ASSERT_TRUE(Pump([&] { return replied; }));
    // the kick's toast ends the game two seconds after it was shown
    ASSERT_TRUE(Pump([] { return Application::QuitRequested(); }, 90));
}

TEST_F(ReconnectTest, RequestsMadeBeforeTheGreetingLeaveInTheOrderTheyWereMade) {
    Ready();
    Sock()->Close();
    ASSERT_TRUE(server->WaitForOpenConnections(0));
    server->SetGreeting(zqserver::TestServer::Greeting::Hold);
    const std::size_t earlier = server->RequestCount();
    bool loggedIn = false;
    // the new connection's own login opens it
    Requests()->Login("Guest", "Guest_31", "Tester", [&](const Json&) { loggedIn = true; });
    ASSERT_TRUE(Pump([] { return State() == N_STATE::CONNECTED; }));
    ASSERT_TRUE(server->WaitForConnections(2));
    Item(4).NCount(1);
    Requests()->SaveGameData();  // connected, not yet greeted
    Item(4).NCount(2);
    Requests()->SaveGameData();
    Runtime::Step(3);
    EXPECT_EQ(server->RequestCount(), earlier) << "nothing leaves before the greeting";

    server->ReleaseGreetings();
    ASSERT_TRUE(Pump([&] { return loggedIn && server->RequestCount("UpdateGameData") == 2; }));
    EXPECT_EQ(server->Requests()[earlier].script, "login");
    auto saves = server->RequestsOf("UpdateGameData");
    EXPECT_EQ(saves[0].document->Get("inven")->At(0)->Get("NCount")->AsReal(), 1.0);
    EXPECT_EQ(saves[1].document->Get("inven")->At(0)->Get("NCount")->AsReal(), 2.0);
    ASSERT_TRUE(Pump([&] { return Sock()->m_FuctionList.empty(); }));
    EXPECT_EQ(Stored(3), 2.0);
}

TEST_F(ReconnectTest, TheQuitBoxSaveWaitsForTheConnectionToComeBack) {
    Ready();
    Item(4).NCount(99);
    server->CloseConnections();
    WaitForTheBreak();
    Runtime::Step();
    ASSERT_EQ(State(), N_STATE::CONNECTING);
    Input::PressKey(KeyCode::Escape);
    Runtime::Step();
    ASSERT_TRUE(zqtest::BoxShown());
    ASSERT_EQ(zqtest::BoxTitle(), "저장후 종료");
    const double pressed = Time::timeAsDouble();
    ASSERT_TRUE(zqtest::PressBox("OKBtn"));
    EXPECT_FALSE(Application::QuitRequested());
    ASSERT_TRUE(Pump([] { return Application::QuitRequested(); }, 120));
    EXPECT_LE(Time::timeAsDouble() - pressed, ZQMainGame::kSaveQuitSeconds + 2 * Time::kFrame);
    Runtime::Step();
    ASSERT_TRUE(server->WaitForRequests("UpdateGameData", 1));
    EXPECT_EQ(Last("UpdateGameData").document->Get("inven")->At(0)->Get("NCount")->AsReal(), 99.0);
    // the new connection logged in again before the save, so the server kept it
    EXPECT_EQ(Stored(3), 99.0);
    EXPECT_TRUE(server->WaitForOpenConnections(0));
}

TEST_F(ReconnectTest, TheQuitBoxQuitsUnsavedWhenTheConnectionStaysAwayThreeSeconds) {
    Ready();
    Item(4).NCount(99);
    HostResolver::Reset();
    HostResolver::Map("hostA", {"127.0.0.9"});
    HostResolver::Map("hostB", {"127.0.0.9"});
    server->CloseConnections();
    WaitForTheBreak();
    Runtime::Step();
    Input::PressKey(KeyCode::Escape);
    Runtime::Step();
    const double pressed = Time::timeAsDouble();
    ASSERT_TRUE(zqtest::PressBox("OKBtn"));
    ASSERT_TRUE(Pump([] { return Application::QuitRequested(); }, 120));
    EXPECT_NEAR(Time::timeAsDouble() - pressed, ZQMainGame::kSaveQuitSeconds, 2 * Time::kFrame);
    EXPECT_TRUE(Item(4).m_bUpdated());
    EXPECT_EQ(server->RequestCount("UpdateGameData"), 0u);
}

TEST_F(ReconnectTest, AServerThatNeverGreetsEndsInTheReconnectionAndItsBox) {
    Boot({"hostA", "hostB"});
    server->SetGreeting(zqserver::TestServer::Greeting::Omit);
    Requests()->UpdateCSV(nullptr);
    ASSERT_TRUE(Pump([] { return State() == N_STATE::CONNECTED; }));
    const double connected = Time::timeAsDouble();
    ASSERT_TRUE(Pump([] { return State() != N_STATE::CONNECTED; }, 400));
    EXPECT_NEAR(Time::timeAsDouble() - connected, ZQSocket::kGreetingSeconds, 2 * Time::kFrame);
    EXPECT_TRUE(Log::Contains("no greeting"));

    // each attempt connects and is never greeted: the box after the third
    const double error = Time::timeAsDouble();
    ASSERT_TRUE(Pump([] { return zqtest::BoxShown(); }, 900));
    EXPECT_NEAR(Time::timeAsDouble() - error, 15.1, 8 * Time::kFrame);
    EXPECT_EQ(zqtest::BoxTitle(), "재접속");
    const auto lookups = std::vector<std::string>{"hostA", "hostB", "hostA", "hostB"};
    EXPECT_EQ(HostResolver::Lookups(), lookups);
    // and no reconnection behind the box
    Pump([] { return false; }, 360);
    EXPECT_EQ(HostResolver::Lookups(), lookups);
    EXPECT_EQ(server->RequestCount(), 0u);
}

TEST_F(ReconnectTest, AReceiveBacklogPastItsBoundIsAConnectionError) {
    Boot();
    Connect();
    // never handled: no frame runs while it arrives
    Bytes flood(ZQSocket::kMaxBacklog + (1 << 20), 0);
    const uint32_t length = ZQSocket::kMaxFrame;
    for (int i = 0; i < 4; ++i) flood[static_cast<std::size_t>(i)] = static_cast<uint8_t>(length >> (8 * i));
    ASSERT_TRUE(server->SendRaw(std::move(flood)));
    ASSERT_TRUE(WaitIo([] { return State() == N_STATE::ERROR; }, 20000));
    EXPECT_EQ(Sock()->BufferedBytes(), 0u);
    ASSERT_TRUE(Pump(Greeted));
    bool replied = false;
    Requests()->GetTopRanking([&](const Json&) { replied = true; });
    ASSERT_TRUE(Pump([&] { return replied; }));
}

TEST_F(ReconnectTest, TheStartOfAFrameAndThenSilenceIsAConnectionError) {
    Boot();
    Connect();
    // the game paused: the bound runs on unscaled time
    Time::timeScale(0);
    Runtime::Step();
    auto frames = [](double seconds) { Pump([] { return false; }, static_cast<int>(seconds * 30)); };
    frames(12);
    EXPECT_EQ(State(), N_STATE::CONNECTED) << "an empty buffer never times out";

    const Bytes frame = zqserver::TestServer::Frame(Doc({{"Msg", "RefuseChatt"}}));
    ASSERT_TRUE(server->SendRaw(Bytes(frame.begin(), frame.begin() + 3)));
    ASSERT_TRUE(WaitIo([] { return Sock()->BufferedBytes() == 3; }));
    frames(7);
    ASSERT_EQ(State(), N_STATE::CONNECTED);
    // a byte that arrives starts the bound again
    ASSERT_TRUE(server->SendRaw(Bytes(frame.begin() + 3, frame.begin() + 6)));
    ASSERT_TRUE(WaitIo([] { return Sock()->BufferedBytes() == 6; }));
    const double more = Time::unscaledTimeAsDouble();
    frames(7);
    ASSERT_EQ(State(), N_STATE::CONNECTED);
    ASSERT_TRUE(Pump([] { return State() != N_STATE::CONNECTED; }, 300));
    EXPECT_NEAR(Time::unscaledTimeAsDouble() - more, ZQSocket::kPartialFrameSeconds, 3 * Time::kFrame);
    EXPECT_TRUE(Log::Contains("an incomplete frame got no byte"));
    Time::timeScale(1);
    ASSERT_TRUE(Pump(Greeted));
}

TEST_F(ReconnectTest, AnEmptyHostIsLeftOutOfTheHostList) {
    Boot({"hostA", ""});
    EXPECT_EQ(Sock()->m_szIP, (std::vector<std::string>{"hostA"}));
    Connect();
    server->CloseConnections();
    ASSERT_TRUE(Pump([] { return Sock()->m_bReConnect(); }));
    ASSERT_TRUE(Pump(Greeted));
    EXPECT_FALSE(zqtest::BoxShown());
    EXPECT_EQ(HostResolver::Lookups(), (std::vector<std::string>{"hostA", "hostA"}));
}

TEST_F(ReconnectTest, ASaveMadeAfterAReconnectionIsStored) {
    Ready();
    server->CloseConnections();
    WaitForTheBreak();
    LogInAgain();
    Item(2).NCount(5);
    Json reply;
    Requests()->SaveGameData([&](const Json& r) { reply = r; });
    ASSERT_TRUE(Pump([&] { return reply != nullptr; }));
    EXPECT_EQ(ZQJSon::GetString(reply, "Result"), "ok");
    EXPECT_EQ(Stored(1), 5.0);
    // the settings and the row writes of the account go on too
    bool written = false;
    Requests()->UpdateUser("SelectSkill", 2, [&] { written = true; });
    ASSERT_TRUE(Pump([&] { return written; }));
    EXPECT_EQ(server->User(idx)->Get("SelectSkill")->AsInt(), 2);
}

// A second client beside the game, speaking frames by hand; its reads give
// up after five seconds.
class RawClient {
public:
    explicit RawClient(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        timeval limit{5, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(static_cast<uint16_t>(port));
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0) greeting = Read();
    }
    ~RawClient() { ::close(fd_); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    // Sends the request with a reply id and gives the reply (nothing on a timeout).
    Json Ask(Json request) {
        request->Add("Func", "9");
        Bytes frame = *ZQSocket::MakeFrame(request);
        for (std::size_t at = 0; at < frame.size();) {
            ssize_t n = ::send(fd_, frame.data() + at, frame.size() - at, MSG_NOSIGNAL);
            if (n <= 0) return nullptr;
            at += static_cast<std::size_t>(n);
        }
        return Read();
    }
    Json greeting;

private:
    Json Read() {
        for (;;) {
            ZQSocket::Frame f = ZQSocket::ReadFrame(inbox_.data(), inbox_.size());
            if (f.kind == ZQSocket::Frame::Kind::Whole) {
                inbox_.erase(inbox_.begin(), inbox_.begin() + static_cast<std::ptrdiff_t>(f.length));
                return f.document;
            }
            if (f.kind == ZQSocket::Frame::Kind::Broken) return nullptr;
            uint8_t chunk[4096];
            ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) return nullptr;
            inbox_.insert(inbox_.end(), chunk, chunk + n);
        }
    }
    int fd_;
    Bytes inbox_;
};

TEST_F(ReconnectTest, TheServerActsForTheGamesAccountOnlyOnAConnectionThatLoggedInAsIt) {
    Ready("operator");
    auto save = [](int64_t account) {
        Json doc = Doc({{"File", "./file/UpdateGameData"}, {"IDX", account}});
        Json e = Doc({{"Slot", 0}, {"Item", 1}, {"NCount", 3.0}, {"NUsed", 0}, {"NLevel", 0}});
        Json list = MakeArray();
        list->Push(e);
        doc->Add("inven", list);
        return doc;
    };
    auto allMail = [] {
        Json doc = Doc({{"File", "./file/UpdateDB"}, {"DBFile", "AllMail"}});
        doc->Add("UpdateData", Doc({{"Subject", "x"}}));
        return doc;
    };
    RawClient raw(server->Port());
    ASSERT_TRUE(raw.greeting);
    // while the game's connection is open, and once it has closed
    for (bool gameOpen : {true, false}) {
        SCOPED_TRACE(gameOpen ? "the game's connection open" : "the game's connection closed");
        if (!gameOpen) {
            Sock()->Close();
            ASSERT_TRUE(server->WaitForOpenConnections(1));
        }
        for (const Json& request : {save(idx), allMail()}) {
            Json reply = raw.Ask(request);
            ASSERT_TRUE(reply);
            EXPECT_EQ(ZQJSon::GetString(reply, "Result"), "fail");
            EXPECT_NE(server->Refusals().back().find("before a login"), std::string::npos)
                << server->Refusals().back();
        }
    }
    EXPECT_EQ(Stored(0), -1);
    EXPECT_TRUE(server->Collection("AllMail").empty());
}
