// The operator tool and the developers' scenes, headless: boots "StartTool"
// (or the scene named) on the virtual clock and plays a script of actions in
// the runner's language. It saves nothing by itself: only the operator's own
// saves reach the server.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/zqgame/GameAssets.h"
#include "app/zqgame/InputScript.h"
#include "app/zqgame/NetWatch.h"
#include "app/zqgame/RunFiles.h"
#include "app/zqgame/RunOptions.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "lib/ZQWhole.h"
#include "net/ZQMainGame.h"
#include "tools/ToolScenes.h"
#include "tools/manager/OperatorId.h"

namespace fs = std::filesystem;

namespace {

// The starting values are set in a constructor because the fields belong to the shared base.
// Parsing then overwrites only what the command line names, so an option left out keeps its value
// from here.
struct Options : app::CommonOptions {
    Options() {
        assets = ZQ_BUILD_ASSETS;
        seconds = 60;
    }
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

// Prints the usage after the message, which suits a mistake in the command itself. The later
// failures in main print their reason alone and return 3 or 5.
int Fail(const std::string& msg) {
    std::cerr << "zqtool: " << msg << "\n" << kUsage;
    return 2;
}

// The shared parser sees each argument first: a positive result means it took the option, a
// negative one that the option is bad, and zero leaves it to this tool. On false, err is the text
// main prints.
bool ParseArgs(int argc, char** argv, Options& o, std::string& err) {
    for (int i = 1; i < argc; ++i) {
        const int taken = app::ParseCommonOption(argc, argv, i, o, err);
        if (taken > 0) continue;
        if (taken < 0) return false;
        const std::string a = argv[i];
        // Help ends the process on the spot, so arguments after it are not looked at, while a bad
        // one before it has already failed the parse.
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            std::exit(0);
        }
        err = "unknown option '" + a + "'";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::string err;
    if (!ParseArgs(argc, argv, o, err)) return Fail(err);

    std::vector<app::ScriptStep> steps;
    // Any status but zero ends the run with that same status; otherwise steps goes on to the
    // script runner below.
    if (const int status = app::PrepareRun(o, "zqtool", "", steps)) return status;
    // Must come before the lookup below, which refuses a scene name that is not registered.
    tools::RegisterToolScenes();
    const std::string bootScene = o.scene.empty() ? tools::kStartTool : o.scene;
    if (!engine::SceneManager::Has(bootScene)) return Fail("no scene named '" + bootScene + "'");

    engine::Log::SetStderr(!o.quiet);
    if (!o.logFile.empty()) {
        // Only the first of the two calls is handed err, so the reason is added to the message
        // only when there is one.
        if (!app::StartLogSession(o.logFile, app::SessionHeader("zqtool"), err) ||
            !engine::Log::OpenFile(o.logFile, true)) {
            std::cerr << "zqtool: cannot write the log file '" << o.logFile << "'" << (err.empty() ? "" : ": " + err)
                      << "\n";
            return 3;
        }
    }
    // Set before the root is read back, so the probe, the lock and the operator id lookup come
    // after the choice of folder.
    if (!o.data.empty()) engine::DataFolder::SetRoot(o.data);
    const fs::path dataDir = engine::DataFolder::Root();
    app::DataFolderLock lock;
    if (!app::ProbeDataFolder(dataDir, err)) {
        std::cerr << "zqtool: cannot write the data folder " << dataDir.string() << ": " << err << "\n";
        return 3;
    }
    // The lock object belongs to main's scope and so outlives the whole frame loop.
    if (!lock.Take(dataDir, err)) {
        std::cerr << "zqtool: the data folder " << dataDir.string() << " is in use: " << err << "\n";
        return 3;
    }
    // refused before anything connects, so nothing is sent under no one's name
    if (tools::IsOperatorScene(bootScene.c_str()) && tools::OperatorId().empty()) {
        std::cerr << "zqtool: " << tools::NoOperatorIdMessage() << "\n";
        return 5;
    }

    app::UseRealDevice(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

    app::NetWatch net;
    std::vector<std::string> scenesSeen;
    engine::Runtime::LoadSceneNow(bootScene);
    // The first entry also lets the loop call back() on a list that is never empty.
    scenesSeen.push_back(engine::SceneManager::ActiveScene());
    // another server port: given to each new root before its start step hands it on
    auto pointAtServer = [&] {
        auto* root = ZQMainGame::Instance();
        // Port 0 counts as not given. A root already created keeps its port, so repeating the call
        // every frame changes nothing for it.
        if (o.port && root && !root->m_bCreated) root->m_nPort = o.port;
    };
    pointAtServer();

    app::ScriptRunner script(std::move(steps));
    // Thirty frames make one second of game time, and the added half rounds to the nearest frame:
    // 60 s gives 1800.5, hence 1800 frames.
    const int64_t frames = ZQWhole::ToLong(o.seconds * 30.0 + 0.5);
    const auto wallStart = std::chrono::steady_clock::now();
    for (int64_t ran = 0; ran < frames && !engine::Application::QuitRequested(); ++ran) {
        script.BeforeFrame();
        engine::Runtime::Step();
        pointAtServer();
        // A quit asked for during the step skips this look at the connection, but Settle below
        // still runs for that frame.
        if (!engine::Application::QuitRequested()) net.Observe();
        // Compared once per frame and stored only on a change, so going from A to B and back reads
        // "A -> B -> A", while reloading the same scene adds nothing.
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
    // The report reads the engine's clock and log counts, so the reset waits until it is printed
    // and flushed. Logged errors do not alter the exit status.
    engine::Runtime::Reset();
    return 0;
}
