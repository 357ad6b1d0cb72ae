// The datagram channel on loopback: round trips, opaque payloads, the queue
// bound, lookup fallbacks, a busy port, and stopping the receiving thread.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Udp.h"
#include "net/ZQUDP.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

using Bytes = std::vector<uint8_t>;

// Takes the characters as they are, without a terminating zero, so an empty string gives an empty
// datagram.
Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Counts entries, not occurrences: an entry that holds the fragment twice still adds one.
int CountLog(const std::string& fragment) {
    int n = 0;
    for (auto& e : Log::Entries()) n += e.text.find(fragment) != std::string::npos;
    return n;
}

// The far end is a plain socket on loopback. The log is cleared and the Udp state reset before
// each test, so log counts start at zero and a resolver set by one test does not reach the next.
class UdpTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        Udp::Reset();
        // Port 0 lets the system pick a free port, so test runs do not collide; the chosen one is
        // read back with LocalPort.
        server = UdpSocket::Bind(0);
        ASSERT_NE(server, nullptr);
    }
    void TearDown() override { Udp::Reset(); }

    // Starts the channel towards the test's server socket.
    void Open(ZQUDP& udp) {
        // The last argument is the receive port. With 0 the system chooses here too, and
        // ClientAddress reads the result from the socket.
        udp.StartConnection("127.0.0.1", server->LocalPort(), 0);
        ASSERT_NE(udp.m_kudpClient, nullptr);
        ASSERT_TRUE(udp.m_kreceiveThread.joinable());
    }
    // Needs an open channel, since the port is taken from its client socket.
    UdpEndpoint ClientAddress(const ZQUDP& udp) const {
        return *UdpEndpoint::FromLiteral("127.0.0.1", udp.m_kudpClient->LocalPort());
    }
    void ServerSends(const ZQUDP& udp, const std::vector<Bytes>& datagrams) {
        for (auto& d : datagrams) {
            std::string err;
            ASSERT_TRUE(server->SendTo(d, ClientAddress(udp), &err)) << err;
        }
    }

    std::unique_ptr<UdpSocket> server;
};

}  // namespace

TEST_F(UdpTest, SendsToTheServerAndQueuesRepliesInArrivalOrder) {
    ZQUDP udp;
    Open(udp);
    EXPECT_TRUE(udp.Connected());
    EXPECT_EQ(udp.serverEndpoint, UdpEndpoint::FromLiteral("127.0.0.1", server->LocalPort()));

    udp.Send(B("ping"));
    // The wait is bounded, so a lost datagram fails the test instead of hanging it.
    UdpReceived r = server->Receive(5000);
    ASSERT_EQ(r.status, UdpReceiveStatus::Datagram);
    EXPECT_EQ(r.bytes, B("ping"));
    // it sends from the port it receives on
    EXPECT_EQ(r.from.port, udp.m_kudpClient->LocalPort());

    ServerSends(udp, {B("one"), B("two"), B("three")});
    ASSERT_TRUE(udp.WaitForDatagrams(3, 5s));
    EXPECT_EQ(udp.getMessages(), (std::vector<Bytes>{B("one"), B("two"), B("three")}));
    // Taking the messages empties the queue, so a second call finds nothing.
    EXPECT_TRUE(udp.getMessages().empty());
    EXPECT_EQ(udp.DroppedCount(), 0u);
}

TEST_F(UdpTest, PayloadsAreQueuedUntouchedWhateverTheyHold) {
    ZQUDP udp;
    Open(udp);
    Bytes biggest(UdpSocket::kMaxDatagram);
    // The cast keeps the low byte, so index 9 gives 279 - 256 = 23. As 31 is odd, all 256 byte
    // values appear before the pattern repeats.
    for (std::size_t i = 0; i < biggest.size(); ++i) biggest[i] = static_cast<uint8_t>(i * 31);
    const std::vector<Bytes> sent = {
        {},                                   // empty datagram
        {0x00, 0xFF, 0x00, 0x80},             // binary with zeros
        {0xFF, 0xFF, 0xFF, 0x7F, 0x78, 0x9C}, // a frame header claiming 2 GiB
        biggest,
    };
    ServerSends(udp, sent);
    ASSERT_TRUE(udp.WaitForDatagrams(sent.size(), 5s));
    EXPECT_EQ(udp.getMessages(), sent);

    // a datagram too long for IPv4 is refused to the caller; the channel goes on
    EXPECT_THROW(udp.Send(Bytes(UdpSocket::kMaxDatagram + 1, 1)), GameError);
    // Shows that the refused send left the socket open and sent nothing ahead of this datagram.
    udp.Send(B("after"));
    UdpReceived r = server->Receive(5000);
    ASSERT_EQ(r.status, UdpReceiveStatus::Datagram);
    EXPECT_EQ(r.bytes, B("after"));
}

TEST_F(UdpTest, AFullQueueDropsNewDatagramsUntilTheOwnerTakesThem) {
    ZQUDP udp;
    // Set before the channel opens, because the receiving thread starts there and works with this
    // bound.
    udp.m_nMaxQueue = 2;
    Open(udp);
    ServerSends(udp, {B("a"), B("b"), B("c")});
    // The wait counts every arrival since the start, dropped ones included: with room for two it
    // still reaches 3.
    ASSERT_TRUE(udp.WaitForDatagrams(3, 5s));
    EXPECT_EQ(udp.DroppedCount(), 1u);
    EXPECT_EQ(CountLog("UDP receive queue full"), 1);
    EXPECT_EQ(udp.getMessages(), (std::vector<Bytes>{B("a"), B("b")}));

    ServerSends(udp, {B("d")});
    // The count goes on after the queue was emptied, so the next arrival is the fourth and not the
    // first.
    ASSERT_TRUE(udp.WaitForDatagrams(4, 5s));
    EXPECT_EQ(udp.getMessages(), (std::vector<Bytes>{B("d")}));
}

TEST_F(UdpTest, CloseJoinsTheThreadAndTheChannelNeverOpensAgain) {
    ZQUDP udp;
    Open(udp);
    const int sendPort = udp.m_nSendPort;
    udp.Close();
    EXPECT_FALSE(udp.m_kreceiveThread.joinable());
    EXPECT_FALSE(udp.m_bthreadRunning);
    // The client object stays after Close, only its socket is shut, so a non-null pointer does not
    // mean an open channel.
    EXPECT_FALSE(udp.m_kudpClient->IsOpen());
    // Connected stays true after Close, so it cannot be used to ask whether sending is still
    // possible.
    EXPECT_TRUE(udp.Connected());
    // Sending on a closed client throws, while sending with no client at all quietly does nothing.
    EXPECT_THROW(udp.Send(B("late")), GameError);
    udp.Close();  // twice is harmless

    // Another port is passed on purpose: had the channel started again, the stored send port would
    // have changed.
    udp.StartConnection("127.0.0.1", sendPort + 1, 0);
    EXPECT_EQ(udp.m_nSendPort, sendPort);
    EXPECT_FALSE(udp.m_kreceiveThread.joinable());

    // a channel destroyed while receiving stops and joins its thread
    {
        // The scope ends with the thread still receiving. Destroying a std::thread that is
        // joinable terminates the program, so the channel must stop and join it first.
        ZQUDP running;
        Open(running);
    }
    // and a second start while open changes nothing
    ZQUDP twice;
    Open(twice);
    const int port = twice.m_kudpClient->LocalPort();
    twice.StartConnection("127.0.0.1", 1, 0);
    EXPECT_EQ(twice.m_kudpClient->LocalPort(), port);
    EXPECT_EQ(twice.m_nSendPort, server->LocalPort());
}

TEST_F(UdpTest, ABusyReceivePortLogsOnceAndStartsNoThread) {
    ZQUDP idle;
    EXPECT_NO_THROW(idle.Send(B("before start")));  // no client: nothing to do
    EXPECT_FALSE(idle.Connected());

    ZQUDP udp;
    const int busy = server->LocalPort();
    // The fixture's server already holds this port, so binding the receiving socket to it fails.
    udp.StartConnection("127.0.0.1", busy, busy);
    EXPECT_EQ(CountLog("Failed to listen for UDP at port " + std::to_string(busy) + ": "), 1);
    // A start that failed to listen still turns Connected true, unlike the channel above that was
    // never started.
    EXPECT_TRUE(udp.Connected());
    EXPECT_EQ(udp.m_kudpClient, nullptr);
    EXPECT_FALSE(udp.m_kreceiveThread.joinable());
    EXPECT_TRUE(udp.getMessages().empty());
    EXPECT_NO_THROW(udp.Send(B("x")));
    // Close has to cope with a channel that has neither a client nor a thread.
    udp.Close();

    ZQUDP outOfRange;
    // 70000 is above the highest port, 65535, and ends in the same logged failure as a busy port.
    outOfRange.StartConnection("127.0.0.1", busy, 70000);
    EXPECT_EQ(CountLog("Failed to listen for UDP at port 70000: "), 1);
    EXPECT_EQ(outOfRange.m_kudpClient, nullptr);
}

TEST_F(UdpTest, TheServerEndpointFollowsTheLookup) {
    const Ipv4Address a{10, 1, 2, 3}, b{10, 9, 9, 9};
    struct Case {
        const char* name;
        UdpLookup lookup;
        std::string host;
        int sendPort;
        std::optional<UdpEndpoint> expected;
        const char* logged;
    };
    // The first IPv4 address wins when there are several. When the lookup fails, a host that is
    // itself an address literal still gives an endpoint, but a name does not. Port 65536 is one
    // above the range.
    const std::vector<Case> cases = {
        {"first IPv4 address", {true, {a, b}, ""}, "game.example", 4000, UdpEndpoint{a, 4000}, nullptr},
        {"no IPv4 address", {true, {}, ""}, "v6only.example", 4000, std::nullopt, "has no IPv4 address"},
        {"failed lookup of a literal", {false, {}, "offline"}, "127.0.0.1", 4000,
         UdpEndpoint{{127, 0, 0, 1}, 4000}, "UDP host lookup failed for '127.0.0.1': offline"},
        {"failed lookup of a name", {false, {}, "offline"}, "nowhere", 4000, std::nullopt, "UDP host lookup failed"},
        {"send port out of range", {true, {a}, ""}, "game.example", 65536, std::nullopt, "send port out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case expects exactly one entry, so those of the case before must go.
        Log::Clear();
        std::string asked;
        Udp::SetResolver([&](const std::string& host) {
            asked = host;
            return c.lookup;
        });
        // Declared after the string the resolver writes to, so the channel is destroyed and its
        // thread joined while that string still exists.
        ZQUDP udp;
        udp.StartConnection(c.host, c.sendPort, 0);
        EXPECT_EQ(asked, c.host);
        EXPECT_EQ(udp.serverEndpoint, c.expected);
        if (c.logged) {
            EXPECT_EQ(CountLog(c.logged), 1);
        }
        // receiving works whatever became of the endpoint
        EXPECT_TRUE(udp.m_kreceiveThread.joinable());
        if (!c.expected) {
            // With a client but no endpoint, Send throws; it is silent only when there is no
            // client.
            EXPECT_THROW(udp.Send(B("x")), GameError);
        }
    }
}

TEST_F(UdpTest, SocketReceiveHonoursLimitTimeoutAndShutdown) {
    auto other = UdpSocket::Bind(0);
    ASSERT_NE(other, nullptr);
    const UdpEndpoint to = *UdpEndpoint::FromLiteral("127.0.0.1", other->LocalPort());

    // A timeout of 0 looks once and returns without waiting.
    EXPECT_EQ(other->Receive(0).status, UdpReceiveStatus::Timeout);

    // a datagram over the limit is dropped whole; the next one reads normally
    ASSERT_TRUE(server->SendTo(Bytes(20, 7), to));
    ASSERT_TRUE(server->SendTo(B("short"), to));
    UdpReceived longOne = other->Receive(5000, 8);
    EXPECT_EQ(longOne.status, UdpReceiveStatus::Truncated);
    // The real length is reported although no bytes are handed over: 20 against a limit of 8.
    EXPECT_EQ(longOne.size, 20u);
    EXPECT_TRUE(longOne.bytes.empty());
    UdpReceived next = other->Receive(5000, 8);
    ASSERT_EQ(next.status, UdpReceiveStatus::Datagram);
    // The rest of the long datagram must not leak into the next read.
    EXPECT_EQ(next.bytes, B("short"));
    EXPECT_EQ(next.from.port, server->LocalPort());

    // Shutdown ends a receive that waits without a timeout, before or after it began
    UdpReceived waited;
    std::thread t([&] { waited = other->Receive(); });
    // The thread may or may not have reached Receive by now. Both orders have to end it, so no
    // handshake is needed; otherwise the join would wait forever.
    other->Shutdown();
    t.join();
    EXPECT_EQ(waited.status, UdpReceiveStatus::Shutdown);
    // The shutdown is lasting: a receive that starts afterwards returns at once.
    EXPECT_EQ(other->Receive().status, UdpReceiveStatus::Shutdown);

    other->Close();
    std::string err;
    // A closed socket reports the failure by its return value and the text, where the channel's
    // Send throws.
    EXPECT_FALSE(other->SendTo(B("x"), to, &err));
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(UdpSocket::Bind(-1, &err), nullptr);
    EXPECT_EQ(err, "port out of range");
}
