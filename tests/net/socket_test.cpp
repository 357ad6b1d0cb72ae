// The transport against the loopback server: greeting, reply ids, frame
// cutting, damaged frames, host rotation, the reconnect boxes and the
// connecting window.
#include <gtest/gtest.h>

#include "engine/Bson.h"
#include "lib/ZQJSon.h"
#include "lib/ZQLib.h"
#include "tests/support/NetFixture.h"

using namespace engine;
using zqserver::Damage;
using N_STATE = ZQSocket::N_STATE;

namespace {

class SocketTest : public zqtest::NetFixture {};

// Members are added in the order written, which the checks on wire order rely on. The elements of
// an initializer_list are const, so each value is copied before it is passed to Add.
Json Doc(std::initializer_list<std::pair<const char*, JsonArg>> members) {
    Json d = MakeObject();
    for (auto& [k, v] : members) d->Add(k, JsonArg(v));
    return d;
}

// The title is compared only while a box is up.
bool Shown(const char* title) { return zqtest::BoxShown() && zqtest::BoxTitle() == title; }

}  // namespace

TEST_F(SocketTest, FirstRequestWaitsForTheGreetingAndGoesOutAsId2) {
    // Two hosts, so that the lookup list can show the first one being used and the second left
    // alone.
    Boot({"hostA", "hostB"});
    server->SetGreeting(zqserver::TestServer::Greeting::Hold);
    bool replied = false;
    Requests()->UpdateCSV([&](const Json& r) { replied = ZQJSon::GetString(r, "Result") == "ok"; });
    // The request itself opens the connection; there is no separate call to connect.
    EXPECT_NE(State(), N_STATE::NOT_CONNECT);
    ASSERT_TRUE(Pump([] { return State() == N_STATE::CONNECTED; }));
    ASSERT_TRUE(server->WaitForConnections(1));
    Runtime::Step(5);
    // CONNECTED speaks of the TCP connection alone. The request stays queued until the server's
    // greeting, and code that takes the state for readiness would send too early.
    EXPECT_EQ(server->RequestCount(), 0u) << "nothing leaves before the greeting";
    EXPECT_EQ(HostResolver::Lookups(), (std::vector<std::string>{"hostA"}));
    EXPECT_EQ(server->ConnectionAddresses(), (std::vector<std::string>{"127.0.0.1"}));

    server->ReleaseGreetings();
    ASSERT_TRUE(Pump([&] { return replied; }));
    auto req = Last("updatecsv");
    // Ids are texts, and a new transport gives out "2" first.
    EXPECT_EQ(req.document->Get("Func")->AsText(), "2");
    auto types = zqserver::BsonElementTypes(req.bson);
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types.back(), (std::pair<std::string, uint8_t>{"Func", 0x02}));
    EXPECT_TRUE(Log::Contains("접속"));
    EXPECT_TRUE(Log::Contains("connecting hostA"));
    EXPECT_TRUE(Log::Contains("Connect OK!"));
}

TEST_F(SocketTest, WholeNumbersGoOutAs64BitAndRealsAsDoublesWithFuncLast) {
    Boot();
    Connect();
    Json query = Doc({{"_id", 7}, {"Use", 0}});
    // The C++ type picks the BSON type, not the value: the 32-bit 3 becomes 0x12 like the 64-bit
    // number, while 2.0 stays a double, 0x01, although it is whole.
    Json data = Doc({{"Count", int32_t{3}}, {"Rate", 1.5f}, {"Big", int64_t{1} << 40}, {"Whole", 2.0}, {"Text", "x"}});
    bool done = false;
    Requests()->UpdateDBData("DayGem", query, data, [&](const Json&) { done = true; });
    ASSERT_TRUE(Pump([&] { return done; }));
    auto types = zqserver::BsonElementTypes(Last("UpdateDB").bson);
    // The order is part of the check: UpdateData leaves before Query, although the call takes the
    // query first, and Func is added at the end.
    std::vector<std::pair<std::string, uint8_t>> want{
        {"File", 0x02},       {"DBFile", 0x02},     {"UpdateData", 0x03}, {"UpdateData.Count", 0x12},
        {"UpdateData.Rate", 0x01}, {"UpdateData.Big", 0x12}, {"UpdateData.Whole", 0x01}, {"UpdateData.Text", 0x02},
        {"Query", 0x03},      {"Query._id", 0x12},  {"Query.Use", 0x12},  {"Func", 0x02}};
    EXPECT_EQ(types, want);
}

TEST_F(SocketTest, RepliesMatchIdsByTextAndRunOnce) {
    Boot();
    Connect();
    // the whole number 5 answers the callback stored under "5"
    server->FuncAsNumber("GetTopRanking");
    // m_Uniqe is the last id given out, so 4 makes the next request "5".
    Sock()->m_Uniqe = 4;
    int ranking = 0;
    Requests()->GetTopRanking([&](const Json&) { ++ranking; });
    ASSERT_TRUE(Pump([&] { return ranking == 1; }));
    EXPECT_EQ(Last("GetTopRanking").document->Get("Func")->AsText(), "5");
    // The entry goes when its callback runs; that is why a repeated reply further down finds
    // nothing to call.
    EXPECT_FALSE(Sock()->m_FuctionList.count("5"));

    // an unknown id is ignored and the callback keeps waiting
    server->ReplyUnknownId("updatecsv");
    int sheets = 0;
    Requests()->UpdateCSV([&](const Json&) { ++sheets; });
    // The second updatecsv, because Connect already sent one of its own.
    ASSERT_TRUE(server->WaitForRequests("updatecsv", 2));
    Pump([] { return false; }, 10);
    EXPECT_EQ(sheets, 0);
    EXPECT_TRUE(Sock()->m_FuctionList.count("6"));

    // a second reply to an answered id is ignored
    server->ReplyTwice("GetTopRanking");
    server->FuncAsNumber("GetTopRanking", false);
    // This request has id "7", since "6" is still held by the unanswered one.
    Requests()->GetTopRanking([&](const Json&) { ++ranking; });
    ASSERT_TRUE(Pump([&] { return ranking == 2; }));
    Pump([] { return false; }, 10);
    EXPECT_EQ(ranking, 2);
    EXPECT_EQ(State(), N_STATE::CONNECTED);
}

TEST_F(SocketTest, ReplyRunsBeforeThePushOfTheSameDocument) {
    Boot();
    Connect();
    Json push = Doc({{"Msg", "RefuseChatt"}});
    server->PushInReply("GetTopRanking", push);
    bool pushedBeforeReply = true, replied = false;
    Requests()->GetTopRanking([&](const Json&) {
        replied = true;
        // Inside the callback is the one moment that tells the order: the notice must not be
        // logged yet, and it must be once the document is done with.
        pushedBeforeReply = Log::Contains("상대방이 거절하였습니다!");
    });
    ASSERT_TRUE(Pump([&] { return replied; }));
    EXPECT_FALSE(pushedBeforeReply);
    EXPECT_TRUE(Log::Contains("notice: 상대방이 거절하였습니다!"));
}

TEST_F(SocketTest, AtMostAHundredFramesAPass) {
    Boot();
    Connect();
    std::vector<Json> frames;
    std::size_t bytes = 0;
    for (int i = 0; i < 150; ++i) {
        frames.push_back(Doc({{"Msg", "ShootFunc"}, {"N", i}}));
        bytes += zqserver::TestServer::Frame(frames.back()).size();
    }
    ASSERT_TRUE(server->SendFrames(frames));
    // All 150 frames have to be buffered before the step. Otherwise the pass could end for lack of
    // data and not at its limit.
    ASSERT_TRUE(WaitIo([&] { return Sock()->BufferedBytes() == bytes; }));
    int before = ZQSocket::ReceivePacket;
    Runtime::Step();
    // The first pass stops at 100 and leaves 50 in the buffer for the next frame, so a flood of
    // messages is spread over frames and loses nothing.
    EXPECT_EQ(ZQSocket::ReceivePacket - before, 100);
    Runtime::Step();
    EXPECT_EQ(ZQSocket::ReceivePacket - before, 150);
    EXPECT_EQ(Sock()->BufferedBytes(), 0u);
}

TEST_F(SocketTest, AFrameSplitOverThreeReadsIsHandledOnceWhole) {
    Boot();
    Connect();
    server->Silent("GetTopRanking");
    int replies = 0;
    Requests()->GetTopRanking([&](const Json&) { ++replies; });
    ASSERT_TRUE(server->WaitForRequests("GetTopRanking", 1));
    std::string id = Last("GetTopRanking").document->Get("Func")->AsText();
    Bytes frame = zqserver::TestServer::Frame(Doc({{"Func", id}, {"Result", "ok"}}));
    // The first cut falls inside the four length bytes, the second inside the body, and the third
    // completes the frame.
    std::size_t cuts[] = {2, frame.size() / 2, frame.size()};
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        ASSERT_TRUE(server->SendRaw(Bytes(frame.begin() + static_cast<long>(from), frame.begin() + static_cast<long>(cut))));
        // The buffer is compared with the running total, not with the last piece: an incomplete
        // frame stays where it is while frames go by.
        ASSERT_TRUE(WaitIo([&] { return Sock()->BufferedBytes() == cut || replies > 0; }));
        Runtime::Step();
        EXPECT_EQ(replies, cut == frame.size() ? 1 : 0) << "after " << cut << " of " << frame.size() << " bytes";
        from = cut;
    }
    Runtime::Step(3);
    EXPECT_EQ(replies, 1);
}

TEST_F(SocketTest, DamagedFramesBreakTheConnectionAndTheTransportReconnects) {
    const Damage kinds[] = {Damage::ShortLength, Damage::BadZlib,           Damage::BadAdler,
                            Damage::NotBson,     Damage::Oversized,         Damage::BytesAfterDocument,
                            Damage::InflatesPastCap};
    Boot();
    Connect();
    for (Damage kind : kinds) {
        SCOPED_TRACE(zqserver::DamageName(kind));
        Log::Clear();
        int connections = server->Connections();
        // a good frame before the damaged one still runs; nothing after it does
        Json before = Doc({{"Msg", "ShootFunc"}});
        Bytes bytes = zqserver::TestServer::Frame(before);
        Bytes bad = zqserver::TestServer::DamagedFrame(kind);
        bytes.insert(bytes.end(), bad.begin(), bad.end());
        Bytes after = zqserver::TestServer::Frame(Doc({{"Msg", "RefuseChatt"}}));
        bytes.insert(bytes.end(), after.begin(), after.end());
        int handled = ZQSocket::ReceivePacket;
        // Good, damaged and good frames go out in one write, so the third is already on its way
        // when the second breaks the connection. ReceivePacket therefore grows by 1, and the
        // notice of the third must never be logged.
        ASSERT_TRUE(server->SendRaw(bytes));
        ASSERT_TRUE(WaitIo([&] { return Sock()->BufferedBytes() >= bytes.size() || State() != N_STATE::CONNECTED; }));
        // The reconnection may already have begun when the condition is looked at, so CONNECTING
        // counts as broken too.
        ASSERT_TRUE(Pump([] { return State() == N_STATE::ERROR || State() == N_STATE::CONNECTING; }, 5));
        EXPECT_EQ(ZQSocket::ReceivePacket - handled, 1);
        // The rest of the old stream goes with its connection; kept, it would be read as the
        // beginning of the new one.
        EXPECT_EQ(Sock()->BufferedBytes(), 0u);
        EXPECT_TRUE(Log::Contains("frame refused"));
        // The state alone could still be that of the old connection, so the server must have
        // counted a new one as well.
        ASSERT_TRUE(Pump([&] { return State() == N_STATE::CONNECTED && server->Connections() > connections; }));
        EXPECT_FALSE(Log::Contains("상대방이 거절하였습니다!"));
        // the new connection works
        bool replied = false;
        Requests()->GetTopRanking([&](const Json&) { replied = true; });
        ASSERT_TRUE(Pump([&] { return replied; }));
    }

    // bytes after a frame's zlib stream are no damage: that frame and the next run
    const int connections = server->Connections();
    Bytes bytes = zqserver::TestServer::DamagedFrame(Damage::BytesAfterStream);
    Bytes after = zqserver::TestServer::Frame(Doc({{"Msg", "RefuseChatt"}}));
    bytes.insert(bytes.end(), after.begin(), after.end());
    const int handled = ZQSocket::ReceivePacket;
    ASSERT_TRUE(server->SendRaw(bytes));
    ASSERT_TRUE(Pump([&] { return ZQSocket::ReceivePacket - handled == 2; }));
    EXPECT_EQ(State(), N_STATE::CONNECTED);
    // The same number of connections as before: the transport did not drop and return in between.
    EXPECT_EQ(server->Connections(), connections);
}

TEST_F(SocketTest, ReconnectionRotatesHostsAndShowsTheBoxAfterThreeFailures) {
    Boot({"hostA", "hostB"});
    Connect();
    // the server closes: the next frame reconnects to the next host
    server->CloseConnections();
    ASSERT_TRUE(Pump([] { return Sock()->m_bReConnect(); }));
    ASSERT_TRUE(Pump([] { return State() == N_STATE::CONNECTED; }));
    ASSERT_TRUE(server->WaitForConnections(2));
    EXPECT_EQ(server->ConnectionAddresses(), (std::vector<std::string>{"127.0.0.1", "127.0.0.2"}));
    EXPECT_FALSE(Sock()->m_bReConnect());

    // now no host answers: A, B, A, then the box about 15.1 s after the error
    HostResolver::Reset();
    // Reset also empties the lookup list, so the three names checked below belong to this outage
    // alone. Both hosts now lead to an address where the server does not listen.
    HostResolver::Map("hostA", {"127.0.0.9"});
    HostResolver::Map("hostB", {"127.0.0.9"});
    server->CloseConnections();
    // Waiting on the network without running frames keeps the game clock still, so the time taken
    // next is that of the error.
    ASSERT_TRUE(WaitIo([] { return State() == N_STATE::ERROR; }));
    const double error = Time::timeAsDouble();
    ASSERT_TRUE(Pump([] { return zqtest::BoxShown(); }, 900));
    const double shown = Time::timeAsDouble() - error;
    EXPECT_GE(shown, 15.1 - 1e-3);
    // up to one frame more for each of the seven waits, and the frame that starts it
    EXPECT_LE(shown, 15.1 + 8 * Time::kFrame + 1e-3);
    // The last good connection was to hostB, so the rotation goes on with hostA and wraps around
    // after hostB.
    EXPECT_EQ(HostResolver::Lookups(), (std::vector<std::string>{"hostA", "hostB", "hostA"}));
    EXPECT_TRUE(Shown("재접속"));
    EXPECT_EQ(zqtest::BoxMessage(), "다시 접속하시겠습니까?");
    EXPECT_TRUE(Sock()->m_bReConnect());

    // OK restarts the game: a new transport whose ids start again at 2
    ASSERT_TRUE(zqtest::PressBox("OKBtn"));
    ASSERT_TRUE(Pump([] { return SceneManager::ActiveScene() == "LoadGame"; }, 5));
    // The restart passes through LoadGame, and the transport belongs to the new Game scene, so
    // Sock() has to be there again before it is used.
    ASSERT_TRUE(Pump([] { return SceneManager::ActiveScene() == "Game" && Sock(); }, 60));
    Runtime::Step();
    HostResolver::Reset();
    // The new scene brings its own transport, which has to be pointed at the test server again.
    Requests()->CreateSocket({"127.0.0.1"}, server->Port());
    Connect();
    EXPECT_EQ(Last("updatecsv").document->Get("Func")->AsText(), "2");
}

TEST_F(SocketTest, CancelInTheReconnectBoxQuits) {
    Boot({"dead"});
    HostResolver::Map("dead", {"127.0.0.9"});
    bool replied = false;
    Requests()->UpdateCSV([&](const Json&) { replied = true; });
    ASSERT_TRUE(Pump([] { return zqtest::BoxShown(); }, 900));
    // Four lookups: the first attempt and three reconnections. In an outage after a working
    // connection there are three, as no first attempt comes before them.
    EXPECT_EQ(HostResolver::Lookups(), (std::vector<std::string>{"dead", "dead", "dead", "dead"}));
    ASSERT_TRUE(zqtest::PressBox("CancelBtn"));
    Runtime::Step();
    EXPECT_TRUE(Application::QuitRequested());
    // The waiting request is given up without a call, so its owner gets no failure notice through
    // the callback.
    EXPECT_FALSE(replied);
}

TEST_F(SocketTest, NoHostsOrAFailedLookupAskToReconnect) {
    Boot({});
    Requests()->UpdateCSV(nullptr);
    EXPECT_TRUE(Log::Contains("서버가 정해지지 않았음"));
    // Without a host there is nothing to try again, so the transport goes to QUIT and shows the
    // box within the call, with no frame in between.
    EXPECT_EQ(State(), N_STATE::QUIT);
    EXPECT_TRUE(Shown("재접속"));

    // OK: the next frame reconnects, here to a host whose lookup fails
    Sock()->Create({"nowhere"}, server->Port());
    HostResolver::Fail("nowhere", "no such host");
    ASSERT_TRUE(zqtest::PressBox("OKBtn"));
    EXPECT_EQ(State(), N_STATE::ERROR);
    // A failed lookup brings the box at once, without the three tries and their waits, so a short
    // limit is enough here.
    ASSERT_TRUE(Pump([] { return zqtest::BoxShown(); }, 30));
    EXPECT_TRUE(Log::Contains("no such host"));
    EXPECT_EQ(State(), N_STATE::QUIT);
    EXPECT_EQ(server->Connections(), 0);
}

TEST_F(SocketTest, ARequestMadeWhileConnectingIsLost) {
    Boot({"hostA", "hostB"});
    // Holding the connect makes the connecting state last long enough for a second request to fall
    // into it.
    TcpSocket::HoldConnects(true);
    bool first = false, lost = false;
    Requests()->UpdateCSV([&](const Json&) { first = true; });
    ASSERT_TRUE(WaitIo([] { return TcpSocket::HeldConnects() == 1; }));
    Requests()->GetTopRanking([&](const Json&) { lost = true; });
    // A request made now breaks the attempt under way and is not queued itself: its callback never
    // runs. The request that opened the connection keeps its place.
    EXPECT_EQ(State(), N_STATE::ERROR);

    // the reconnection goes to the next host; the held connect then completes late
    TcpSocket::HoldConnects(false);
    ASSERT_TRUE(Pump([] { return State() == N_STATE::CONNECTED; }));
    // The old attempt completes after the new connection stands. It must be dropped and not take
    // the new one's place, which the unchanged state and lookup list confirm.
    TcpSocket::ReleaseConnects();
    // the request that opened the connection leaves on the new greeting
    ASSERT_TRUE(Pump([&] { return first; }));
    Pump([] { return false; }, 10);
    EXPECT_FALSE(lost);
    EXPECT_EQ(server->RequestCount("GetTopRanking"), 0u);
    EXPECT_EQ(State(), N_STATE::CONNECTED);
    EXPECT_EQ(HostResolver::Lookups(), (std::vector<std::string>{"hostA", "hostB"}));
}

TEST_F(SocketTest, CloseAndTheEndOfTheTransportCloseTheConnection) {
    Boot();
    // Closing without a connection is allowed and leaves no log line, so the line checked further
    // down must come from the second Close.
    Sock()->Close();
    EXPECT_EQ(State(), N_STATE::NOT_CONNECT);
    EXPECT_FALSE(Log::Contains("Close networking"));

    Connect();
    ASSERT_TRUE(server->WaitForOpenConnections(1));
    Sock()->Close();
    EXPECT_EQ(State(), N_STATE::NOT_CONNECT);
    EXPECT_TRUE(Log::Contains("================Close networking==================="));
    EXPECT_TRUE(server->WaitForOpenConnections(0));

    // a scene change with a request outstanding closes the connection too
    server->Silent("GetTopRanking");
    Connect();
    Requests()->GetTopRanking([](const Json&) {});
    ASSERT_TRUE(server->WaitForRequests("GetTopRanking", 1));
    // Nobody calls Close here: the transport is destroyed with a callback still waiting and has to
    // release its socket by itself.
    Runtime::Reset();
    TcpSocket::Sync();
    EXPECT_TRUE(server->WaitForOpenConnections(0));
    EXPECT_TRUE(WaitIo([] { return TcpSocket::OpenSockets() == 0; }));
}

TEST_F(SocketTest, FrameParserTakesWholeFramesOnly) {
    Json doc = Doc({{"Func", "Connectok"}});
    Bytes frame = *ZQSocket::MakeFrame(doc);
    // Three bytes are fewer than the length field, so the length itself cannot be read yet; the
    // next check lacks just the last byte. Both mean wait for more, not damage.
    EXPECT_EQ(ZQSocket::ReadFrame(frame.data(), 3).kind, ZQSocket::Frame::Kind::Partial);
    EXPECT_EQ(ZQSocket::ReadFrame(frame.data(), frame.size() - 1).kind, ZQSocket::Frame::Kind::Partial);
    auto whole = ZQSocket::ReadFrame(frame.data(), frame.size());
    ASSERT_EQ(whole.kind, ZQSocket::Frame::Kind::Whole);
    EXPECT_EQ(whole.length, frame.size());
    EXPECT_TRUE(JsonEquals(whole.document, doc));
    // As a signed 32-bit length this is below zero. Waiting for more bytes could never complete
    // such a frame, so it is Broken at once.
    Bytes negative{0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(ZQSocket::ReadFrame(negative.data(), negative.size()).kind, ZQSocket::Frame::Kind::Broken);
}

TEST_F(SocketTest, BytesAfterTheZlibStreamAreIgnoredButNotAfterTheBsonDocument) {
    const Json doc = Doc({{"Func", "Connectok"}});
    const Bytes bson = engine::BsonEncode(*doc);
    auto framed = [](Bytes body) {
        // The length counts its own four bytes and is written low byte first: a body of 10 bytes
        // gives 14, sent as 0E 00 00 00.
        const auto length = static_cast<uint32_t>(body.size() + 4);
        Bytes frame;
        for (int i = 0; i < 4; ++i) frame.push_back(static_cast<uint8_t>(length >> (8 * i)));
        frame.insert(frame.end(), body.begin(), body.end());
        return frame;
    };
    Bytes stream = *ZQLib::compressByte(&bson);
    Bytes tail = stream;
    tail.insert(tail.end(), {0x00, 0x13, 0x37, 0xFF, 0x00});
    // The extra bytes are added before compressing, so the zlib stream is valid as it stands and
    // the excess shows only after inflating. In `tail` they are added after compressing and lie
    // outside the stream.
    Bytes longer = bson;
    longer.insert(longer.end(), {0x05, 0x00, 0x00, 0x00, 0x00});
    const Bytes extraDoc = *ZQLib::compressByte(&longer);
    struct Case {
        const char* name;
        Bytes body;
        ZQSocket::Frame::Kind kind;
    } cases[] = {
        {"the stream alone", stream, ZQSocket::Frame::Kind::Whole},
        {"bytes after the stream", tail, ZQSocket::Frame::Kind::Whole},
        {"bytes after the document inside the stream", extraDoc, ZQSocket::Frame::Kind::Broken},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes frame = framed(c.body);
        const auto f = ZQSocket::ReadFrame(frame.data(), frame.size());
        EXPECT_EQ(f.kind, c.kind) << f.error;
        // The length is reported for the broken frame too, as it comes from the length field and
        // not from the body.
        EXPECT_EQ(f.length, frame.size()) << "the next frame starts after this one's length";
        if (c.kind == ZQSocket::Frame::Kind::Whole) {
            EXPECT_TRUE(JsonEquals(f.document, doc));
        }
    }
}

TEST_F(SocketTest, WithoutAGreetingTheRequestWaitsAndLeavesOnTheNextConnectionsGreeting) {
    Boot({"hostA", "hostB"});
    server->SetGreeting(zqserver::TestServer::Greeting::Omit);
    bool replied = false;
    Requests()->UpdateCSV([&](const Json&) { replied = true; });
    ASSERT_TRUE(Pump([] { return State() == N_STATE::CONNECTED; }));
    // CONNECTED without a greeting is no error: the transport keeps waiting, and the request stays
    // queued instead of being sent or dropped.
    Pump([] { return false; }, 30);
    EXPECT_FALSE(replied);
    EXPECT_EQ(server->RequestCount(), 0u);

    // the connection breaks; the greeting of the next one releases the request
    server->SetGreeting(zqserver::TestServer::Greeting::Normal);
    server->CloseConnections();
    ASSERT_TRUE(Pump([&] { return replied; }));
    // The request was made during connection 1 and leaves on connection 2, so the queue outlives
    // the connection it was made for.
    EXPECT_EQ(Last("updatecsv").connection, 2);
    EXPECT_EQ(server->ConnectionAddresses().at(1), "127.0.0.2");

    // connections that close after their greeting: the transport keeps coming back, host after host
    server->CloseAfterFrames(1);
    server->CloseConnections();
    ASSERT_TRUE(Pump([&] { return server->Connections() >= 4; }, 600));
    auto addresses = server->ConnectionAddresses();
    // The addresses count from 0, so this is the third connection: after the second host the
    // rotation is back at the first.
    EXPECT_EQ(addresses.at(2), "127.0.0.1");
    EXPECT_EQ(addresses.at(3), "127.0.0.2");
}
