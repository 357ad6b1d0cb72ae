// The loopback server under malformed and hostile requests: each is refused
// with a message and nothing of it is kept, and the server answers the next
// request; sizes past their bounds, stalled and silent connections, a crowd
// of connections and a process out of descriptors.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "tests/loopback/Requests.h"

using namespace engine;
using namespace zqtest::loopback;

namespace {

zqserver::TestServer::Options WithOperator() {
    zqserver::TestServer::Options options;
    options.operators = {"boss"};
    return options;
}

// Each call opens a connection of its own, so it shows that the server still accepts clients as
// well as that it answers them.
bool Answers(zqserver::TestServer& server) {
    zqtest::RawClient c(server.Port());
    return ResultOf(c.Ask(Doc({{"File", "./file/ping"}}))) == "ok";
}

}  // namespace

TEST(HostileTest, MalformedRequestsAreRefusedWithAMessageAndKeepNothing) {
    zqserver::TestServer server(WithOperator());
    ASSERT_TRUE(server.Start());
    zqtest::RawClient boss(server.Port());
    // LogIn gives 0 for a refused login, so anything above 0 is a real account.
    ASSERT_GT(LogIn(boss, "boss"), 0);
    zqtest::RawClient player(server.Port());
    const int64_t idx = LogIn(player, "Guest_p");
    // The known starting value. The bad saves below go to the same slot with other numbers, so any
    // part of them that was kept would show in the final check.
    ASSERT_EQ(ResultOf(player.Ask(SaveOf(idx, 0, 10.0))), "ok");

    const double inf = std::numeric_limits<double>::infinity();
    auto list = [](const char* dbfile, JsonArg query) {
        Json doc = Doc({{"File", "./file/ListDBData"}, {"DBFile", dbfile}});
        doc->Add("query", std::move(query));
        return doc;
    };
    // The count of 20 is valid here, so only MaxValue can cause the refusal, and the 20 must not
    // be stored either.
    auto withMax = [&](JsonArg max) {
        Json doc = SaveOf(idx, 0, 20.0);
        doc->Get("inven")->At(0)->Add("MaxValue", std::move(max));
        return doc;
    };
    struct Case {
        const char* what;
        // The queries go out from the operator and the saves from the account's own player, so
        // that the content is what gets refused and not the sender.
        zqtest::RawClient* from;
        Json request;
        const char* message;  // part of the refusal's "Error"
    } cases[] = {
        {"a text query", &boss, list("UserDB", "x"), "no document"},
        {"a number query", &boss, list("Mail", 5), "no document"},
        {"an array query", &boss, list("UserDB", MakeArray()), "no document"},
        {"a count that is no number", &player, SaveOf(idx, 0, std::nan("")), "NCount"},
        {"an infinite count", &player, SaveOf(idx, 0, inf), "NCount"},
        {"a count below 0", &player, SaveOf(idx, 0, -1.0), "NCount"},
        {"a whole count below 0", &player, SaveOf(idx, 0, -5), "NCount"},
        {"an infinite allowance", &player, withMax(inf), "MaxValue"},
        {"an allowance below 0", &player, withMax(-2.0), "MaxValue"},
        {"a setting over 64 KiB", &player, SettingsOf(idx, "Big", std::string(64 * 1024 + 1, 'x')), "64 KiB"},
    };
    // The two connections are reused from case to case, so a refusal must also leave its
    // connection open.
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Json reply = c.from->Ask(c.request);
        ASSERT_TRUE(reply) << "no reply: the server is gone";
        EXPECT_EQ(ResultOf(reply), "fail");
        Json error = reply->Get("Error");
        ASSERT_TRUE(error && error->IsText());
        EXPECT_NE(error->AsText().find(c.message), std::string::npos) << error->AsText();
    }
    // Still the first save: neither the -1 or -5 nor the 20 that came with a bad allowance got in.
    EXPECT_EQ(Stored(server, idx, 0), 10.0);
    EXPECT_TRUE(server.Settings(idx).empty());

    // at their bounds they are kept
    EXPECT_EQ(ResultOf(player.Ask(SaveOf(idx, 0, 0.0))), "ok");
    // With the three letters of the key, this makes exactly 64 * 1024 bytes.
    EXPECT_EQ(ResultOf(player.Ask(SettingsOf(idx, "Big", std::string(64 * 1024 - 3, 'x')))), "ok");
    EXPECT_EQ(ResultOf(boss.Ask(list("UserDB", Doc({{"_id", idx}})))), "ok");
}

TEST(HostileTest, ARequestPastOneMiBIsRefusedAndItsConnectionClosed) {
    zqserver::TestServer server;
    ASSERT_TRUE(server.Start());
    struct Case {
        const char* what;
        Bytes frame;
    } cases[] = {
        // random text barely compresses: the frame itself is past the bound
        {"a long frame", [] {
             // 1100 KiB against a bound of 1024 KiB leaves room for the little that compression
             // saves.
             std::string noise(1100 * 1024, ' ');
             uint32_t x = 1;
             // A fixed seed gives the same text on every run. The unsigned product wraps by
             // definition, and the remainder of 90 keeps characters between '!' and 'z'.
             for (auto& ch : noise) ch = static_cast<char>('!' + (x = x * 1103515245u + 12345u) % 90);
             return zqserver::TestServer::Frame(Doc({{"File", "./file/ping"}, {"Pad", noise}, {"Func", "1"}}));
         }()},
        // a short frame whose document inflates past it
        {"a document that inflates past it",
         zqserver::TestServer::Frame(
             Doc({{"File", "./file/ping"}, {"Pad", std::string(1024 * 1024 + 1, 'x')}, {"Func", "1"}}))},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        zqtest::RawClient client(server.Port());
        client.SendBytes(c.frame);  // the server may close before it has all of it
        EXPECT_TRUE(client.WaitClosed());
        // This has to stop the test when the list is empty, because back() on an empty list is
        // undefined.
        ASSERT_FALSE(server.Refusals().empty());
        EXPECT_NE(server.Refusals().back().find("1 MiB"), std::string::npos) << server.Refusals().back();
        // Only the offending connection is closed; a new one is served as usual.
        EXPECT_TRUE(Answers(server));
    }
    // a document just within the bound is served
    zqtest::RawClient client(server.Port());
    // 1000 KiB of padding leaves 24 KiB below the bound for the rest of the document.
    EXPECT_EQ(ResultOf(client.Ask(Doc({{"File", "./file/ping"}, {"Pad", std::string(1000 * 1024, 'x')}}))), "ok");
}

TEST(HostileTest, AStalledFrameAndASilentConnectionAreClosedAndABusyOneStays) {
    zqserver::TestServer::Options options;
    // Both bounds are shorter than the two seconds of the loop below, and the stall bound is much
    // longer than one of its steps.
    options.stallTimeoutMs = 500;
    options.idleTimeoutMs = 1500;
    zqserver::TestServer server(options);
    ASSERT_TRUE(server.Start());

    const Bytes frame = zqserver::TestServer::Frame(Doc({{"File", "./file/ping"}, {"Func", "1"}}));
    zqtest::RawClient stalled(server.Port());
    // Six bytes start a frame that is never finished, which sets the stall bound running.
    ASSERT_TRUE(stalled.SendBytes(Bytes(frame.begin(), frame.begin() + 6)));
    zqtest::RawClient silent(server.Port());
    zqtest::RawClient busy(server.Port());
    // a frame sent a byte at a time, each well within the stall bound
    zqtest::RawClient slow(server.Port());
    // over two seconds: past the stall bound and the silence bound
    for (std::size_t i = 0; i < frame.size(); ++i) {
        // The whole frame takes far longer than 500 ms, so the stall bound must run from the last
        // byte received and not from the start of the frame. A frame of 50 bytes, for example,
        // would wait 40 ms between bytes.
        ASSERT_TRUE(slow.SendBytes(Bytes{frame[i]}));
        // A request at each step keeps this connection from ever being silent for 1500 ms.
        ASSERT_EQ(ResultOf(busy.Ask(Doc({{"File", "./file/ping"}}))), "ok");
        std::this_thread::sleep_for(std::chrono::milliseconds(2000 / static_cast<int>(frame.size())));
    }
    // The bound ran out during the loop, so a short wait is enough here.
    EXPECT_TRUE(stalled.WaitClosed(100)) << "an incomplete frame outlived its stall bound";
    EXPECT_TRUE(slow.Read()) << "the slow frame was not answered";
    EXPECT_FALSE(busy.closedByServer);
    EXPECT_TRUE(silent.WaitClosed(5000));
    EXPECT_EQ(ResultOf(busy.Ask(Doc({{"File", "./file/ping"}}))), "ok");
}

TEST(HostileTest, PastTheOpenConnectionBoundOneMoreIsAcceptedAndClosed) {
    zqserver::TestServer::Options options;
    options.keepRecords = false;
    zqserver::TestServer server(options);
    ASSERT_TRUE(server.Start());
    // The clients are kept here because each must stay open to hold its place among the 256.
    std::vector<std::unique_ptr<zqtest::RawClient>> open;
    for (int i = 0; i < 256; ++i) {
        open.push_back(std::make_unique<zqtest::RawClient>(server.Port()));
        ASSERT_TRUE(open.back()->greeting) << "connection " << i + 1 << " was not greeted";
    }
    // No greeting is due to this client, so it is made with false and then watched for the close.
    zqtest::RawClient extra(server.Port(), false);
    EXPECT_TRUE(extra.WaitClosed());
    EXPECT_FALSE(extra.greeting);
    // The connection turned away does not count as open.
    EXPECT_EQ(server.OpenConnections(), 256);
    // a closed connection makes room
    open.pop_back();
    // The server notices the close in its own time. Without this wait the next client could still
    // be the one too many and be turned away.
    ASSERT_TRUE(server.WaitForOpenConnections(255));
    EXPECT_TRUE(Answers(server));
}

// The process runs out of descriptors while a connection waits to be
// accepted: the server backs off instead of retrying at once, and greets
// the connection once descriptors are free again.
TEST(HostileTest, OutOfDescriptorsTheServerBacksOffAndGreetsOnceTheyAreFree) {
    if (zqtest::kSanitized) GTEST_SKIP() << "measures the sanitizers, not the server";
    zqserver::TestServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(Answers(server));
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    int highest = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(highest, 0);
    rlimit low = saved;
    // The limit is one above the highest number allowed, and open returns the lowest free one, so
    // few descriptors are left to fill. Only the soft limit is lowered, which lets the process
    // raise it again afterwards.
    low.rlim_cur = static_cast<rlim_t>(highest + 16);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<int> fillers{highest};
    // Runs until open fails, so that no free number is left below the limit.
    for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;) fillers.push_back(fd);
    ::close(fillers.back());
    // The closed number is dropped from the list because the client's socket is about to take it,
    // and the clean-up loop would otherwise close that socket.
    fillers.pop_back();
    // the last free descriptor is the client's: the server cannot take its side
    auto waiting = std::make_unique<zqtest::RawClient>(server.Port(), false);
    // Connecting succeeds without the server's accept, since the system completes the handshake
    // and queues the connection.
    ASSERT_TRUE(waiting->Open());

    // User and system time of the whole process, with the server's threads included, as it runs
    // inside the test.
    auto cpu = [] {
        rusage u{};
        ::getrusage(RUSAGE_SELF, &u);
        return std::chrono::seconds(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
               std::chrono::microseconds(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
    };
    const auto before = cpu();
    // This thread sleeps and uses almost no processor time, so what is measured is the server's.
    // Retrying without a pause would use up much of the 400 ms, against the 100 allowed below.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    const auto spent = cpu() - before;
    // Descriptors and limit are given back before the checks, as the greeting and the new client
    // in Answers need them.
    for (int fd : fillers) ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_LT(spent, std::chrono::milliseconds(100)) << "the server spins on its failing accepts";
    EXPECT_TRUE(waiting->Read()) << "the waiting connection was never greeted";
    EXPECT_TRUE(Answers(server));
}

TEST(HostileTest, WithoutRecordsNothingOfARequestOrAConnectionIsKept) {
    zqserver::TestServer::Options options;
    options.keepRecords = false;
    zqserver::TestServer server(options);
    ASSERT_TRUE(server.Start());
    for (int i = 0; i < 3; ++i) {
        zqtest::RawClient c(server.Port());
        const int64_t idx = LogIn(c, "Guest_r");
        EXPECT_EQ(ResultOf(c.Ask(SaveOf(idx, 1, 2.0))), "ok");
        // The connection is logged in as idx, so a save for another account is refused. This gives
        // the server a refusal that it could have recorded.
        EXPECT_EQ(ResultOf(c.Ask(SaveOf(idx + 1, 1, 2.0))), "fail");
    }
    // The counts below are read only once the server has seen all three clients leave.
    ASSERT_TRUE(server.WaitForOpenConnections(0));
    // The running total is kept even without records.
    EXPECT_EQ(server.Connections(), 3);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(server.Refusals().empty());
    EXPECT_TRUE(server.ConnectionAddresses().empty());
    EXPECT_EQ(server.HeldConnections(), 0u) << "closed connections are kept";

    // the tests' default keeps them for reading
    zqserver::TestServer recording;
    ASSERT_TRUE(recording.Start());
    {
        zqtest::RawClient c(recording.Port());
        // Nobody has logged in on this connection, so the save is refused and leaves one request
        // and one refusal to read.
        EXPECT_EQ(ResultOf(c.Ask(SaveOf(1001, 1, 2.0))), "fail");
    }
    ASSERT_TRUE(recording.WaitForOpenConnections(0));
    EXPECT_EQ(recording.RequestCount("UpdateGameData"), 1u);
    EXPECT_EQ(recording.Refusals().size(), 1u);
    EXPECT_EQ(recording.ConnectionAddresses().size(), 1u);
    // Keeping records does not mean keeping the closed connections themselves.
    EXPECT_EQ(recording.HeldConnections(), 0u);
}
