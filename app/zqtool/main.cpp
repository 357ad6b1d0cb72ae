// The operator tool and the developers' scenes, headless: boots "StartTool"
// (or the scene named) on the virtual clock and plays a script of actions in
// the runner's language. It saves nothing by itself: only the operator's own
// saves reach the server.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/zqgame/GameAssets.h"
#include "app/zqgame/InputScript.h"
#include "app/zqgame/NetWatch.h"
#include "app/zqgame/RunFiles.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "lib/ZQLib.h"
#include "lib/ZQWhole.h"
#include "net/ZQMainGame.h"
#include "tools/ToolScenes.h"
#include "tools/manager/OperatorId.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    fs::path assets = ZQ_BUILD_ASSETS;
    fs::path data;
    double seconds = 60;
    std::string logFile;
    bool quiet = false;
    std::string inputFile;
    int port = 0;  // 0: the game's own
    std::string scene;
};

const char* kUsage =
    "usage: zqtool [options]\n"
    "  --assets DIR       the packed assets (default: the build's)\n"
    "  --data DIR         the data folder (local settings, zqtool.ini)\n"
    "  --seconds S        game time to run (default 60)\n"
    "  --input FILE       the script of actions, in zqgame's language (default: none)\n"
    "  --log FILE         append the engine log to FILE\n"
    "  --quiet            no log lines on stderr\n"
    "  --port N           the game server's port (default: the game's, 30001)\n"
    "  --scene NAME       boot this tool scene instead of StartTool\n"
    "\n"
    "The operator tool logs in with the id in ZQ_OPERATOR_ID, or else the line\n"
    "OperatorId=ID in DATA/zqtool.ini; the server decides whether it is an operator's.\n"
    "\n"
    "Exit status: 0 ran; 2 a bad option or script; 3 a file or folder the run\n"
    "cannot use; 5 no operator id to log in with.\n";

int Fail(const std::string& msg) {
    std::cerr << "zqtool: " << msg << "\n" << kUsage;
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
        } else if (a == "--log") {
            if (!value(o.logFile)) return false;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--input") {
            if (!value(o.inputFile)) return false;
        } else if (a == "--port") {
            if (!value(v)) return false;
            char* end = nullptr;
            const long port = std::strtol(v.c_str(), &end, 10);
            if (!end || *end || port < 1 || port > 65535) {
                err = "--port wants a port from 1 to 65535, not '" + v + "'";
                return false;
            }
            o.port = static_cast<int>(port);
        } else if (a == "--scene") {
            if (!value(o.scene)) return false;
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

bool ReadScript(const Options& o, std::string& text, std::string& err) {
    if (o.inputFile.empty()) return true;
    std::error_code ec;
    std::ifstream in;
    if (!fs::is_directory(o.inputFile, ec)) in.open(o.inputFile, std::ios::binary);
    if (!in) {
        err = "cannot read the input script '" + o.inputFile + "'";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::string err;
    if (!ParseArgs(argc, argv, o, err)) return Fail(err);

    engine::Resources::SetRoot(o.assets);
    if (!app::CheckGameAssets(err)) {
        std::cerr << "zqtool: " << err << "\n";
        return 3;
    }
    std::string scriptText;
    if (!ReadScript(o, scriptText, err)) {
        std::cerr << "zqtool: " << err << "\n";
        return 3;
    }
    std::vector<app::ScriptStep> steps;
    if (!app::ParseScript(scriptText, steps, err)) {
        std::cerr << "zqtool: " << err << "\n";
        return 2;
    }
    tools::RegisterToolScenes();
    const std::string bootScene = o.scene.empty() ? tools::kStartTool : o.scene;
    if (!engine::SceneManager::Has(bootScene)) return Fail("no scene named '" + bootScene + "'");

    engine::Log::SetStderr(!o.quiet);
    if (!o.logFile.empty()) {
        if (!app::StartLogSession(o.logFile, app::SessionHeader("zqtool"), err) ||
            !engine::Log::OpenFile(o.logFile, true)) {
            std::cerr << "zqtool: cannot write the log file '" << o.logFile << "'" << (err.empty() ? "" : ": " + err)
                      << "\n";
            return 3;
        }
    }
    if (!o.data.empty()) engine::DataFolder::SetRoot(o.data);
    const fs::path dataDir = engine::DataFolder::Root();
    app::DataFolderLock lock;
    if (!app::ProbeDataFolder(dataDir, err)) {
        std::cerr << "zqtool: cannot write the data folder " << dataDir.string() << ": " << err << "\n";
        return 3;
    }
    if (!lock.Take(dataDir, err)) {
        std::cerr << "zqtool: the data folder " << dataDir.string() << " is in use: " << err << "\n";
        return 3;
    }
    // refused before anything connects, so nothing is sent under no one's name
    if (tools::IsOperatorScene(bootScene.c_str()) && tools::OperatorId().empty()) {
        std::cerr << "zqtool: " << tools::NoOperatorIdMessage() << "\n";
        return 5;
    }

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
    const auto seed = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::Device::Seed(seed);
    ZQLib::RandomInit(static_cast<int32_t>(seed));

    app::NetWatch net;
    std::vector<std::string> scenesSeen;
    engine::Runtime::LoadSceneNow(bootScene);
    scenesSeen.push_back(engine::SceneManager::ActiveScene());
    // another server port: given to each new root before its start step hands it on
    auto pointAtServer = [&] {
        auto* root = ZQMainGame::Instance();
        if (o.port && root && !root->m_bCreated) root->m_nPort = o.port;
    };
    pointAtServer();

    app::ScriptRunner script(std::move(steps));
    const int64_t frames = ZQWhole::ToLong(o.seconds * 30.0 + 0.5);
    const auto wallStart = std::chrono::steady_clock::now();
    for (int64_t ran = 0; ran < frames && !engine::Application::QuitRequested(); ++ran) {
        script.BeforeFrame();
        engine::Runtime::Step();
        pointAtServer();
        if (!engine::Application::QuitRequested()) net.Observe();
        if (engine::SceneManager::ActiveScene() != scenesSeen.back())
            scenesSeen.push_back(engine::SceneManager::ActiveScene());
        net.Settle();
    }
    const bool quit = engine::Application::QuitRequested();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    std::string road;
    for (auto& sc : scenesSeen) road += (road.empty() ? "" : " -> ") + sc;
    std::printf("zqtool: %lld frames, %.1f s of game time in %.2f s%s\n",
                static_cast<long long>(engine::Time::frameCount()), engine::Time::timeAsDouble(), wall,
                quit ? ", quit" : "");
    std::printf("  scenes: %s\n", road.c_str());
    std::printf("  connection: %s\n", net.Story().c_str());
    std::printf("  script actions: %d\n", script.Actions());
    std::printf("  log: %d warnings, %d errors\n", engine::Log::Count(engine::LogLevel::Warning),
                engine::Log::Count(engine::LogLevel::Error));
    std::fflush(stdout);
    engine::Runtime::Reset();
    return 0;
}
