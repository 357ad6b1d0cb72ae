// The zqserver program as it runs for hours: a table of malformed and
// hostile requests, stalled connections by the thousand and a process out
// of descriptors leave it serving, with its memory flat from round to round,
// and it has no operator unless told.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/loopback/Requests.h"

using namespace engine;
using namespace zqtest::loopback;

namespace {

// zqserver started on an ephemeral port, stopped (and reaped) at the end.
class Program {
public:
    explicit Program(std::vector<std::string> args) {
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 2);
            ::close(out[0]);
            ::close(out[1]);
            std::vector<char*> argv{const_cast<char*>(ZQ_SERVER_BINARY)};
            args.insert(args.begin(), {"--port", "0", "--quiet"});
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(ZQ_SERVER_BINARY, argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        err_ = ::fdopen(out[0], "r");
        char line[512];
        while (err_ && std::fgets(line, sizeof line, err_)) {
            int port = 0;
            if (std::sscanf(line, "zqserver: listening on 127.0.0.1:%d", &port) == 1) {
                port_ = port;
                break;
            }
        }
    }
    ~Program() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (err_) std::fclose(err_);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    int Port() const { return port_; }
    pid_t Pid() const { return pid_; }
    bool Running() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }

    // Resident memory, in kB.
    long RssKb() const {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
        return 0;
    }
    // CPU time used so far.
    std::chrono::milliseconds Cpu() const {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
        std::string stat((std::istreambuf_iterator<char>(in)), {});
        std::istringstream rest(stat.substr(stat.rfind(')') + 2));
        std::string field;
        long ticks = 0;
        for (int i = 3; i <= 15 && rest >> field; ++i)
            if (i == 14 || i == 15) ticks += std::atol(field.c_str());
        return std::chrono::milliseconds(ticks * 1000 / ::sysconf(_SC_CLK_TCK));
    }
    // A new client is answered (tried for a while: closed connections
    // may still be leaving).
    bool Answers() const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        do {
            zqtest::RawClient c(port_);
            if (ResultOf(c.Ask(Doc({{"File", "./file/ping"}}))) == "ok") return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (std::chrono::steady_clock::now() < until);
        return false;
    }

private:
    pid_t pid_ = -1;
    FILE* err_ = nullptr;
    int port_ = 0;
};

// The start of a frame that claims `length` bytes.
Bytes HalfFrame(int32_t length, std::size_t send) {
    Bytes b(send, 0x78);
    for (int i = 0; i < 4; ++i) b[static_cast<std::size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(length) >> (8 * i));
    return b;
}

void RaiseDescriptorLimit() {
    rlimit r{};
    ::getrlimit(RLIMIT_NOFILE, &r);
    r.rlim_cur = r.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &r);
}

// One round of hostile clients; every step leaves the program answering.
void HostileRound(Program& p) {
    const Json notADocument[] = {engine::MakeValue("x"), engine::MakeValue(7), MakeArray()};
    {
        // an operator's malformed queries
        zqtest::RawClient boss(p.Port());
        ASSERT_GT(LogIn(boss, "boss"), 0);
        for (const auto& q : notADocument)
            for (const char* script : {"ListDBData", "GetDBFile", "UpdateDB"}) {
                Json doc = Doc({{"File", std::string("./file/") + script}, {"DBFile", "UserDB"}});
                doc->Add(std::string(script) == "ListDBData" ? "query" : "Query", q->Clone());
                doc->Add("UpdateData", Doc({{"Name", "x"}}));
                EXPECT_EQ(ResultOf(boss.Ask(doc)), "fail") << script << " " << q->ToJson(false);
            }
    }
    {
        // operator scripts from players, one of them logged in as "operator"
        zqtest::RawClient victim(p.Port());
        const int64_t victimIdx = LogIn(victim, "Guest_victim");
        zqtest::RawClient player(p.Port());
        ASSERT_GT(LogIn(player, "operator"), 0);
        Json block = Doc({{"File", "./file/UpdateDB"}, {"DBFile", "UserDB"}});
        block->Add("Query", Doc({{"_id", victimIdx}}));
        block->Add("UpdateData", Doc({{"BlockUser", "1"}}));
        Json all = Doc({{"File", "./file/UpdateDB"}, {"DBFile", "AllMail"}});
        all->Add("UpdateData", Doc({{"Subject", "x"}}));
        for (const Json& doc : {Doc({{"File", "./file/ListDBData"}, {"DBFile", "UserDB"}}), block, all,
                                Doc({{"File", "./file/ListDBData"}, {"DBFile", "UserDB"}, {"query", "x"}})})
            EXPECT_EQ(ResultOf(player.Ask(doc)), "fail") << doc->ToJson(false);
        // oversized settings: past the setting's bound, and past the request's
        const int64_t idx = LogIn(player, "Guest_big");
        EXPECT_EQ(ResultOf(player.Ask(SettingsOf(idx, "Big", std::string(65 * 1024, 'x')))), "fail");
        zqtest::RawClient huge(p.Port());
        ASSERT_GT(LogIn(huge, "Guest_huge"), 0);
        huge.Send(SettingsOf(idx, "Huge", std::string(10 << 20, 'x')));
        EXPECT_TRUE(huge.WaitClosed());
    }
    {
        // 1,000 stalled half-frames: the first 256 are held, the rest closed at once
        std::vector<std::unique_ptr<zqtest::RawClient>> stalled;
        for (int i = 0; i < 1000; ++i) {
            stalled.push_back(std::make_unique<zqtest::RawClient>(p.Port(), false));
            stalled.back()->SendBytes(HalfFrame(900 * 1024, 16 * 1024));
        }
        EXPECT_TRUE(stalled.back()->WaitClosed());
    }
    EXPECT_TRUE(p.Running());
    EXPECT_TRUE(p.Answers());
}

}  // namespace

TEST(ProgramTest, ZqserverSurvivesHostileClientsWithItsMemoryFlat) {
    if (zqtest::kSanitized) GTEST_SKIP() << "measures the sanitizers, not the server";
    RaiseDescriptorLimit();
    Program p({"--operators", "boss"});
    ASSERT_GT(p.Port(), 0) << "zqserver did not start";
    ASSERT_TRUE(p.Answers());
    // two rounds to reach the heap's working size, then two more that must not grow it
    long kb[5] = {};
    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        HostileRound(p);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        kb[round] = p.RssKb();
    }
    EXPECT_LT(kb[4] - kb[2], 1024) << "kB after each round: " << kb[1] << " " << kb[2] << " " << kb[3] << " " << kb[4];
}

TEST(ProgramTest, ZqserverOutOfDescriptorsBacksOffAndServesOnceTheyAreFree) {
    if (zqtest::kSanitized) GTEST_SKIP() << "measures the sanitizers, not the server";
    RaiseDescriptorLimit();
    Program p({});
    ASSERT_GT(p.Port(), 0) << "zqserver did not start";
    rlimit low{48, 48};
    ASSERT_EQ(::prlimit(p.Pid(), RLIMIT_NOFILE, &low, nullptr), 0);
    std::vector<std::unique_ptr<zqtest::RawClient>> crowd;
    for (int i = 0; i < 80; ++i) crowd.push_back(std::make_unique<zqtest::RawClient>(p.Port(), false));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto before = p.Cpu();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_LT(p.Cpu() - before, std::chrono::milliseconds(150)) << "zqserver spins on its failing accepts";
    crowd.clear();
    EXPECT_TRUE(p.Running());
    EXPECT_TRUE(p.Answers()) << "zqserver serves nobody once descriptors are free";
}
