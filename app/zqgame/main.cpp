// The headless runner of the game: boots the app on the virtual clock and
// plays a script of player actions.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>

#include "app/zqgame/GameAssets.h"
#include "app/zqgame/InputScript.h"
#include "app/zqgame/RoadWatch.h"
#include "app/zqgame/RunLog.h"
#include "engine/Ads.h"
#include "engine/Analytics.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SignIn.h"
#include "engine/ui/TestInput.h"
#include "lib/ZQLib.h"
#include "lib/ZQWhole.h"
#include "net/ZQMainGame.h"
#include "net/ZQSocket.h"
#include "net/ZQSocketManager.h"
#include "scenes/Scenes.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    fs::path assets = ZQ_BUILD_ASSETS;
    fs::path data;
    double seconds = 120;
    bool realtime = false;
    std::string logFile;
    bool quiet = false;
    std::string inputFile;
    std::string analyticsFile;
    engine::SignInSettings signIn;
    engine::AdSettings ads;
    int port = 0;  // 0: the game's own
    bool dump = false;
    bool seeded = false;
    uint32_t seed = 0;
};

const char* kUsage =
    "usage: zqgame [options]\n"
    "  --assets DIR       game assets (default: the assets built with this binary)\n"
    "  --data DIR         the app's private data folder (default: $XDG_DATA_HOME/zqgame\n"
    "                     or ~/.local/share/zqgame)\n"
    "  --seconds N        game time to run, in seconds (default 120)\n"
    "  --realtime         pace frames to the wall clock\n"
    "  --log FILE         write the engine log to FILE\n"
    "  --quiet            do not copy the log to stderr\n"
    "  --input FILE       a script of player actions (default: a new player's road)\n"
    "  --analytics FILE   write analytics events to FILE, one JSON line each\n"
    "  --player ID:NAME   the game-services account the sign-in gives\n"
    "  --signin-fails     interactive game-services sign-in fails\n"
    "  --ads KIND         how rewarded ads go: watched (default), early (closed\n"
    "                     before the reward), late (reward after the close), nofill\n"
    "  --port N           the game server's port (default: the game's, 30001)\n"
    "  --dump             print the shown windows and texts at the end\n"
    "  --seed N           fix the engine's and the game's random generators\n";

int Fail(const std::string& msg) {
    std::cerr << "zqgame: " << msg << "\n" << kUsage;
    return 2;
}

bool ParseArgs(int argc, char** argv, Options& o, std::string& err) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                err = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--assets") {
            if (!value(v)) return false;
            o.assets = v;
        } else if (a == "--data") {
            if (!value(v)) return false;
            o.data = v;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            char* end = nullptr;
            o.seconds = std::strtod(v.c_str(), &end);
            if (!end || *end || !(o.seconds > 0) || o.seconds > app::kMaxSeconds) {
                err = "--seconds wants a positive number, not '" + v + "'";
                return false;
            }
        } else if (a == "--realtime") {
            o.realtime = true;
        } else if (a == "--log") {
            if (!value(o.logFile)) return false;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--input") {
            if (!value(o.inputFile)) return false;
        } else if (a == "--analytics") {
            if (!value(o.analyticsFile)) return false;
        } else if (a == "--player") {
            if (!value(v)) return false;
            auto colon = v.find(':');
            if (colon == std::string::npos || colon == 0) {
                err = "--player wants ID:NAME, not '" + v + "'";
                return false;
            }
            o.signIn.playerId = v.substr(0, colon);
            o.signIn.displayName = v.substr(colon + 1);
        } else if (a == "--signin-fails") {
            o.signIn.interactiveResult = false;
        } else if (a == "--ads") {
            if (!value(v)) return false;
            if (v == "watched") o.ads.outcome = engine::AdOutcome::WatchedToEnd;
            else if (v == "early") o.ads.outcome = engine::AdOutcome::ClosedEarly;
            else if (v == "late") o.ads.outcome = engine::AdOutcome::EarnedLate;
            else if (v == "nofill") o.ads.fill = false;
            else {
                err = "--ads wants watched, early, late or nofill, not '" + v + "'";
                return false;
            }
        } else if (a == "--port") {
            if (!value(v)) return false;
            char* end = nullptr;
            const long port = std::strtol(v.c_str(), &end, 10);
            if (!end || *end || port < 1 || port > 65535) {
                err = "--port wants a port from 1 to 65535, not '" + v + "'";
                return false;
            }
            o.port = static_cast<int>(port);
        } else if (a == "--seed") {
            if (!value(v)) return false;
            char* end = nullptr;
            const unsigned long long seed = std::strtoull(v.c_str(), &end, 10);
            if (v.empty() || v[0] == '-' || !end || *end || seed > 0xFFFFFFFFull) {
                err = "--seed wants a whole number from 0 to 4294967295, not '" + v + "'";
                return false;
            }
            o.seeded = true;
            o.seed = static_cast<uint32_t>(seed);
        } else if (a == "--dump") {
            o.dump = true;
        } else if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            std::exit(0);
        } else {
            err = "unknown option '" + a + "'";
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::string err;
    if (!ParseArgs(argc, argv, o, err)) return Fail(err);

    engine::Log::SetStderr(!o.quiet);
    if (!o.logFile.empty() && !engine::Log::OpenFile(o.logFile)) {
        std::cerr << "zqgame: cannot write the log file '" << o.logFile << "'\n";
        return 3;
    }
    if (!o.analyticsFile.empty() && !engine::Analytics::OpenEventFile(o.analyticsFile)) {
        std::cerr << "zqgame: cannot write the analytics file '" << o.analyticsFile << "'\n";
        return 3;
    }

    engine::Resources::SetRoot(o.assets);
    if (!app::CheckGameAssets(err)) {
        std::cerr << "zqgame: " << err << "\n";
        return 3;
    }

    std::string scriptText = app::DefaultScript();
    if (!o.inputFile.empty()) {
        // a directory opens fine on Linux and then reads as an empty script
        std::error_code ec;
        const bool directory = fs::is_directory(o.inputFile, ec);
        std::ifstream in;
        if (!directory) in.open(o.inputFile, std::ios::binary);
        if (directory || !in) {
            std::cerr << "zqgame: cannot read the input script '" << o.inputFile << "'"
                      << (directory ? " (it is a directory)" : "") << "\n";
            return 3;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        scriptText = ss.str();
    }
    std::vector<app::ScriptStep> steps;
    if (!app::ParseScript(scriptText, steps, err)) {
        std::cerr << "zqgame: " << err << "\n";
        return 2;
    }

    if (!o.data.empty()) engine::DataFolder::SetRoot(o.data);
    if (!engine::DataFolder::EnsureRoot(&err)) {
        std::cerr << "zqgame: cannot use the data folder: " << err << "\n";
        return 3;
    }
    // the device: real local clock and zone, seeded generator
    {
        std::time_t t = std::time(nullptr);
        std::tm local{};
        localtime_r(&t, &local);
        engine::Device::SetUtcOffset(std::chrono::minutes(local.tm_gmtoff / 60));
    }
    engine::Device::SetLocalClock([] {
        auto now = std::chrono::system_clock::now();
        return engine::ToDateTime(now) + std::chrono::duration_cast<engine::Ticks>(engine::Device::UtcOffset());
    });
    const uint32_t seed =
        o.seeded ? o.seed : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::Device::Seed(seed);
    ZQLib::RandomInit(static_cast<int32_t>(seed));

    engine::SignIn::Configure(o.signIn);
    engine::Ads::Configure(o.ads);
    scenes::RegisterScenes();
    std::vector<std::string> scenesSeen;
    engine::Runtime::LoadSceneNow(scenes::kBoot);
    scenesSeen.push_back(engine::SceneManager::ActiveScene());

    // another server port: given to the root before its start step hands it on
    auto pointAtServer = [&] {
        auto* root = ZQMainGame::Instance();
        if (o.port && root && !root->m_bCreated) root->m_nPort = o.port;
    };
    // On the fast virtual clock the server would seem to take ages: while it
    // owes us bytes, give its answer a few milliseconds of wall time per frame.
    auto settleNetwork = [] {
        auto* requests = ZQSocketManager::Instance();
        ZQSocket* sock = requests ? requests->m_kSock.Get() : nullptr;
        if (!sock || !sock->AwaitingServer()) return;
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(5);
        auto state = sock->NetState();
        while (sock->BufferedBytes() == 0 && sock->NetState() == state && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
    };

    app::ScriptRunner script(std::move(steps));
    app::RoadWatch watch;
    app::RunLog runs;
    const int64_t frames = ZQWhole::ToLong(o.seconds * 30.0 + 0.5);
    auto wallStart = std::chrono::steady_clock::now();
    int64_t ran = 0;
    for (; ran < frames && !engine::Application::QuitRequested(); ++ran) {
        script.BeforeFrame();
        engine::Runtime::Step();
        pointAtServer();
        watch.Observe();
        runs.Observe();
        if (!o.realtime) settleNetwork();
        if (engine::SceneManager::ActiveScene() != scenesSeen.back())
            scenesSeen.push_back(engine::SceneManager::ActiveScene());
        if (o.realtime) {
            auto due = wallStart + std::chrono::microseconds(ZQWhole::ToLong((ran + 1) * 1e6 / 30.0));
            std::this_thread::sleep_until(due);
        }
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    std::string road;
    for (auto& s : scenesSeen) road += (road.empty() ? "" : " -> ") + s;
    auto* root = ZQMainGame::Instance();
    std::printf("zqgame: %lld frames, %.1f s of game time in %.2f s\n", static_cast<long long>(ran),
                engine::Time::timeAsDouble(), wall);
    std::printf("  scenes: %s\n", road.c_str());
    std::printf("  root created: %s, hosts: %zu\n", root && root->m_bCreated ? "yes" : "no",
                root ? root->m_kHosts.size() : 0);
    std::printf("  analytics events: %zu, script actions: %d%s\n", engine::Analytics::Events().size(),
                script.Actions(), engine::Application::QuitRequested() ? ", quit by the game" : "");
    std::printf("  road: %s\n", watch.Road().c_str());
    std::printf("  windows: %s\n", watch.Windows().c_str());
    std::printf("  log: %d warnings, %d errors\n", engine::Log::Count(engine::LogLevel::Warning),
                engine::Log::Count(engine::LogLevel::Error));
    std::printf("  stage runs: %s\n", runs.Totals().c_str());
    std::printf("  balances: %s\n", runs.BalanceLine().c_str());
    if (o.dump) std::printf("shown:\n%s", engine::TestInput::DumpShown().c_str());
    engine::Runtime::Reset();
    return 0;
}
