// Load on the loopback server as zqserver runs it: clients on their own
// threads, each logged in as its own account, save 20 records and wait for
// the reply, again and again. Prints saves per second, the reply time's p50
// and p99 and the server process's memory growth per request, for 1 and 50
// clients, with the players in memory (also beside 2,000 other accounts)
// and in a SQLite file.
//
// Memory: a counting allocator replaces the global operator new/delete of
// this binary; "B/request" is the heap the run left held, per save.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/CountingHeap.h"
#include "engine/Log.h"
#include "tests/server/TestServer.h"
#include "tests/support/RawClient.h"

namespace {

using Clock = std::chrono::steady_clock;

int64_t RssKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atoll(line.c_str() + 6);
    return 0;
}

engine::Json Login(const std::string& id) {
    engine::Json doc = engine::MakeObject();
    doc->Add("File", "./file/login");
    doc->Add("Type", "Guest");
    doc->Add("ID", id);
    doc->Add("Name", "bench");
    doc->Add("Version", 10000);
    return doc;
}

engine::Json Save(int64_t idx, int round) {
    engine::Json doc = engine::MakeObject();
    doc->Add("File", "./file/UpdateGameData");
    doc->Add("IDX", idx);
    engine::Json inven = engine::MakeArray();
    for (int i = 0; i < 20; ++i) {
        engine::Json e = engine::MakeObject();
        e->Add("Slot", 5 + 11 * i);
        e->Add("Item", 6 + 11 * i);
        e->Add("NCount", 1234.5 * (i + 1) + round);
        e->Add("NUsed", 1002 + i % 3);
        e->Add("NLevel", 3 * i);
        inven->Push(e);
    }
    doc->Add("inven", inven);
    return doc;
}

int64_t LoggedIn(zqtest::RawClient& c, const std::string& id) {
    engine::Json reply = c.Ask(Login(id));
    engine::Json user = reply ? reply->Get("UserData") : nullptr;
    return user && user->Get("_id") ? user->Get("_id")->AsInt() : 0;
}

// range(0): clients; range(1): 1 = players in a SQLite file; range(2): other accounts
void BM_ServerSaves(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    const bool onFile = state.range(1) != 0;
    const int others = static_cast<int>(state.range(2));
    engine::Log::SetStderr(false);
    const auto dir = std::filesystem::temp_directory_path() / ("zqserver-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);

    zqserver::TestServer::Options options;
    options.keepRecords = false;  // as zqserver runs
    if (onFile) options.db = (dir / "players.db").string();
    zqserver::TestServer server(options);
    std::string error;
    if (!server.Start(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        zqtest::RawClient c(server.Port());
        for (int i = 0; i < others; ++i) LoggedIn(c, "other_" + std::to_string(i));
    }

    std::vector<double> latencies;
    int64_t saves = 0, failed = 0;
    double seconds = 0;
    long long heapBefore = 0, heapAfter = 0;
    int64_t rssAfter = 0;
    for (auto _ : state) {
        std::atomic<bool> go{false}, stop{false};
        std::atomic<int> ready{0};
        std::vector<std::vector<double>> times(static_cast<std::size_t>(clients));
        std::vector<int64_t> fails(static_cast<std::size_t>(clients));
        std::vector<std::thread> threads;
        for (int k = 0; k < clients; ++k) {
            threads.emplace_back([&, k] {
                zqtest::RawClient c(server.Port());
                const int64_t idx = LoggedIn(c, "bench_" + std::to_string(k));
                // a first save makes the records, as a returning player has them
                c.Ask(Save(idx, 0));
                auto& mine = times[static_cast<std::size_t>(k)];
                mine.reserve(1 << 18);  // held before the count starts
                ++ready;
                while (!go) std::this_thread::yield();
                for (int round = 1; !stop; ++round) {
                    const auto t0 = Clock::now();
                    engine::Json reply = c.Ask(Save(idx, round));
                    const auto t1 = Clock::now();
                    engine::Json result = reply ? reply->Get("Result") : nullptr;
                    if (!result || result->ToText() != "ok") ++fails[static_cast<std::size_t>(k)];
                    mine.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
                }
            });
        }
        while (ready < clients) std::this_thread::yield();
        heapBefore = bench::g_heap.load();
        const auto t0 = Clock::now();
        go = true;
        std::this_thread::sleep_for(std::chrono::seconds(3));
        stop = true;
        for (auto& t : threads) t.join();
        seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        heapAfter = bench::g_heap.load();
        rssAfter = RssKb();
        for (auto& v : times) {
            latencies.insert(latencies.end(), v.begin(), v.end());
            saves += static_cast<int64_t>(v.size());
        }
        for (auto f : fails) failed += f;
    }
    server.Stop();
    std::filesystem::remove_all(dir);

    std::sort(latencies.begin(), latencies.end());
    auto at = [&](double q) {
        return latencies.empty() ? 0.0 : latencies[static_cast<std::size_t>(q * static_cast<double>(latencies.size() - 1))];
    };
    state.counters["saves/s"] = static_cast<double>(saves) / seconds;
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["failed"] = static_cast<double>(failed);
    state.counters["B/request"] =
        saves ? static_cast<double>(heapAfter - heapBefore) / static_cast<double>(saves) : 0.0;
    state.counters["rss_kB"] = static_cast<double>(rssAfter);
}
BENCHMARK(BM_ServerSaves)
    ->ArgNames({"clients", "db", "others"})
    ->Args({1, 0, 0})
    ->Args({50, 0, 0})
    ->Args({50, 0, 2000})
    ->Args({1, 1, 0})
    ->Args({50, 1, 0})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
