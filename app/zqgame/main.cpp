// The headless runner of the game: boots the app on the virtual clock and
// plays a script of player actions.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/zqgame/GameAssets.h"
#include "app/zqgame/InputScript.h"
#include "app/zqgame/NetWatch.h"
#include "app/zqgame/RoadWatch.h"
#include "app/zqgame/RunFiles.h"
#include "app/zqgame/RunLog.h"
#include "app/zqgame/RunOptions.h"
#include "engine/Ads.h"
#include "engine/Analytics.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SignIn.h"
#include "engine/ui/TestInput.h"
#include "lib/ZQWhole.h"
#include "net/ZQMainGame.h"
#include "scenes/Scenes.h"
#include "screens/mail/MailDlg.h"
#include "screens/ranking/RankingDlg.h"

namespace fs = std::filesystem;

namespace {

// The runner's own settings on top of the shared ones. The base leaves the assets folder empty, so
// the constructor fills in the one fixed at build time; --assets replaces it later.
struct Options : app::CommonOptions {
    Options() { assets = ZQ_BUILD_ASSETS; }
    bool realtime = false;
    std::string analyticsFile;
    engine::SignInSettings signIn;
    engine::AdSettings ads;
    bool dump = false;
    bool seeded = false;
    uint32_t seed = 0;
    bool verbose = false;
    bool check = false;
};

// Several numbers here repeat values kept elsewhere: the 30 frames a second of main's loop, the
// 120 seconds of CommonOptions and the 60 seconds of "until" in ParseScript. A change there needs
// one here as well.
const char* kUsage =
    "usage: zqgame [options]\n"
    "Plays the game headless on a virtual clock of 30 frames a second against a\n"
    "game server, following a script of player actions, and prints one line per\n"
    "stage run and a summary.\n"
    "\n"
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
    "  --seed N           fix the engine's and the game's random generators\n"
    "  --scene NAME       boot this registered scene instead of the game's start\n"
    "  --verbose          add the developer lines to the summary\n"
    "  --check            check the options and the input script, then stop\n"
    "\n"
    "The input script has one action a line ('#' starts a comment line):\n"
    "  wait SECONDS          let game time pass\n"
    "  frame N               wait until frame N\n"
    "  press NAME            click the shown object NAME, or the one at the path A/B\n"
    "  press-if-shown NAME   the same, and nothing when it is not shown\n"
    "  hold NAME SECONDS     press NAME, release it SECONDS later (the script waits)\n"
    "  until NAME [SECONDS]  wait until NAME (or one of A|B) shows, at most SECONDS (60)\n"
    "  type NAME TEXT        type TEXT (the rest of the line) into the input field NAME\n"
    "  slide NAME VALUE      set the slider NAME to VALUE, from 0 to 1\n"
    "  slide-if-shown NAME VALUE  the same, and nothing when it is not shown\n"
    "  choose NAME INDEX     pick option INDEX (from 0) of the drop-down NAME\n"
    "  gui LABEL             press the debug button labelled LABEL\n"
    "  escape                press the back key\n"
    "  repeat N ... end      run the lines in between N times (a round takes a frame at least)\n"
    "  pause / resume        send the app to the background and back\n"
    "  quit                  end the run\n"
    "NAME#N is the N-th shown object named NAME, depth first from the scene roots,\n"
    "counting from 1 (list rows share their template's name): press ItemSlot#3/BuyBtn.\n"
    "\n"
    "Exit status: 0 played; 2 a bad option or script; 3 a file or folder the run\n"
    "cannot use; 4 the final save was not confirmed or the connection was down at\n"
    "the end; 130 or 143 interrupted by SIGINT or SIGTERM (after saving).\n";

// For mistakes on the command line, an unknown scene included, where the usage text helps.
// Failures with assets, folders or the script are reported without it.
int Fail(const std::string& msg) {
    std::cerr << "zqgame: " << msg << "\n" << kUsage;
    return 2;
}

// Walks the words once from left to right. The shared parser is asked first, then the runner's own
// names are compared. Both move i onto an option's value, so the loop's own step lands on the next
// option. False leaves the reason in err.
bool ParseArgs(int argc, char** argv, Options& o, std::string& err) {
    for (int i = 1; i < argc; ++i) {
        // Nonzero covers both outcomes, taken and refused; zero falls through to the runner's own
        // options.
        if (const int taken = app::ParseCommonOption(argc, argv, i, o, err)) {
            if (taken < 0) return false;
            continue;
        }
        std::string a = argv[i];
        auto value = [&](std::string& out) { return app::OptionValue(argc, argv, i, out, err); };
        std::string v;
        if (a == "--realtime") {
            o.realtime = true;
        } else if (a == "--analytics") {
            if (!value(o.analyticsFile)) return false;
        } else if (a == "--player") {
            if (!value(v)) return false;
            // Split at the first colon: "7:A:B" gives the id "7" and the name "A:B". An empty name
            // is accepted, an empty id is not.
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
            // The first three words choose how a shown ad ends; "nofill" leaves that choice alone
            // and switches off the fill instead.
            if (v == "watched") o.ads.outcome = engine::AdOutcome::WatchedToEnd;
            else if (v == "early") o.ads.outcome = engine::AdOutcome::ClosedEarly;
            else if (v == "late") o.ads.outcome = engine::AdOutcome::EarnedLate;
            else if (v == "nofill") o.ads.fill = false;
            else {
                err = "--ads wants watched, early, late or nofill, not '" + v + "'";
                return false;
            }
        } else if (a == "--seed") {
            if (!value(v)) return false;
            char* end = nullptr;
            const unsigned long long seed = std::strtoull(v.c_str(), &end, 10);
            // strtoull accepts a minus sign and wraps the value round, so the sign is looked for
            // in the text. A number too large for it comes back as the largest one and fails the
            // limit.
            if (v.empty() || v[0] == '-' || !end || *end || seed > 0xFFFFFFFFull) {
                err = "--seed wants a whole number from 0 to 4294967295, not '" + v + "'";
                return false;
            }
            // A flag of its own is needed because 0 is a valid seed and cannot stand for "none
            // given".
            o.seeded = true;
            o.seed = static_cast<uint32_t>(seed);
        } else if (a == "--dump") {
            o.dump = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--check") {
            o.check = true;
        } else if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            // Leaves in the middle of parsing, so the words after --help are not looked at, while
            // a bad option before it has already been refused.
            std::exit(0);
        } else {
            err = "unknown option '" + a + "'";
            return false;
        }
    }
    return true;
}

// The signal that ends the run, 0 while none came.
volatile std::sig_atomic_t g_signal = 0;

// Just stores the number, which is about all a handler may do. The frame loop looks at it between
// frames, so an interrupted run still goes through the final save and the summary.
void OnSignal(int sig) { g_signal = sig; }

// SIGTERM always; SIGINT unless it was ignored when the runner started (a
// shell's background job has it so, and a Ctrl-C meant for the shell's
// foreground must not stop it).
void CatchSignals() {
    struct sigaction act {};
    act.sa_handler = OnSignal;
    sigemptyset(&act.sa_mask);
    sigaction(SIGTERM, &act, nullptr);
    struct sigaction old {};
    // The first call passes no new action and only reads the present one, so an ignored SIGINT is
    // left exactly as it was found.
    if (sigaction(SIGINT, nullptr, &old) == 0 && old.sa_handler != SIG_IGN) sigaction(SIGINT, &act, nullptr);
}

// Failed writes into the data folder, as the engine logged them.
std::vector<std::string> FailedWrites(const fs::path& dir) {
    std::vector<std::string> out;
    // The words before the folder are 13 characters long, the count that substr cuts below: an
    // entry "Cannot write /d/a: full" would be returned as "/d/a: full". Changing this text means
    // changing that number.
    const std::string prefix = "Cannot write " + dir.string();
    for (const auto& e : engine::Log::Entries())
        if (e.text.rfind(prefix, 0) == 0) out.push_back(e.text.substr(13));
    return out;
}

}  // namespace

// Goes from checks that touch no output file, through opening the log, analytics and data folder,
// to the frame loop, the final save and the summary. The early returns print their reason to
// stderr; from the loop on, the run goes through to the summary, and the exit status is decided at
// the very end.
int main(int argc, char** argv) {
    Options o;
    std::string err;
    if (!ParseArgs(argc, argv, o, err)) return Fail(err);

    // everything a run is refused for before it starts, without a file made
    std::vector<app::ScriptStep> steps;
    // The reason is already printed by then, so the status is passed on as it is.
    if (const int status = app::PrepareRun(o, "zqgame", app::DefaultScript(), steps)) return status;
    // The names have to be registered before Has can find one, which also lets --check catch a
    // misspelt --scene.
    scenes::RegisterScenes();
    const std::string bootScene = o.scene.empty() ? scenes::kBoot : o.scene;
    if (!engine::SceneManager::Has(bootScene)) return Fail("no scene named '" + bootScene + "'");
    if (o.check) return 0;

    // From here on files are opened, so an interruption during the setup is remembered and ends
    // the loop before its first frame.
    CatchSignals();
    engine::Log::SetStderr(!o.quiet);
    if (!o.logFile.empty()) {
        // The session header is written and a long log moved away before the engine opens the
        // file; the other way round the engine would hold the file that gets renamed. When the
        // engine's own opening fails, err is still empty and the message goes without a reason.
        if (!app::StartLogSession(o.logFile, app::SessionHeader("zqgame"), err) ||
            !engine::Log::OpenFile(o.logFile, true)) {
            std::cerr << "zqgame: cannot write the log file '" << o.logFile << "'" << (err.empty() ? "" : ": " + err)
                      << "\n";
            return 3;
        }
    }
    if (!o.analyticsFile.empty() && !engine::Analytics::OpenEventFile(o.analyticsFile)) {
        std::cerr << "zqgame: cannot write the analytics file '" << o.analyticsFile << "'\n";
        return 3;
    }

    // The root is set before it is read back, so the probe, the lock and the list of failed writes
    // use the folder the engine uses.
    if (!o.data.empty()) engine::DataFolder::SetRoot(o.data);
    const fs::path dataDir = engine::DataFolder::Root();
    // Declared at this level so that it lasts until main returns, past the final save and the
    // engine's reset. In a smaller scope its destructor would let a second runner in while this
    // one still writes.
    app::DataFolderLock lock;
    if (!app::ProbeDataFolder(dataDir, err)) {
        std::cerr << "zqgame: cannot write the data folder " << dataDir.string() << ": " << err << "\n";
        return 3;
    }
    if (!lock.Take(dataDir, err)) {
        std::cerr << "zqgame: the data folder " << dataDir.string() << " is in use: " << err << "\n";
        return 3;
    }
    // the device: real local clock and zone, seeded generator
    const uint32_t seed =
        o.seeded ? o.seed : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // Without --seed the number comes from the low 32 bits of the steady clock, so runs differ.
    // Done before the first scene loads, so the scene's own setup already has the clock and the
    // generators.
    app::UseRealDevice(seed);

    // Sign-in and ads are configured before the scene loads too, since its objects may turn to
    // them as they start.
    engine::SignIn::Configure(o.signIn);
    engine::Ads::Configure(o.ads);
    app::RoadWatch watch;
    app::RunLog runs;
    app::NetWatch net;
    std::vector<std::string> scenesSeen;
    engine::Runtime::LoadSceneNow(bootScene);
    // The first entry is needed by afterFrame, which compares with back(); that call is undefined
    // on an empty vector.
    scenesSeen.push_back(engine::SceneManager::ActiveScene());

    // another server port: given to the root before its start step hands it on
    auto pointAtServer = [&] {
        auto* root = ZQMainGame::Instance();
        // The root may be absent at first or appear in a later frame, so this is tried after
        // loading and again after each frame. Once the root is created the port is left alone, and
        // a port of 0 keeps the game's own.
        if (o.port && root && !root->m_bCreated) root->m_nPort = o.port;
    };
    auto afterFrame = [&] {
        // Comes first, so that a root which appeared in this frame has its port before the next
        // one begins.
        pointAtServer();
        watch.Observe();
        runs.Observe();
        // the game's own quit closes the connection: that is no loss
        if (!engine::Application::QuitRequested()) net.Observe();
        if (engine::SceneManager::ActiveScene() != scenesSeen.back())
            scenesSeen.push_back(engine::SceneManager::ActiveScene());
    };
    pointAtServer();

    // The steps are moved into the runner, so the vector must not be used below.
    app::ScriptRunner script(std::move(steps));
    // The added half keeps a product that falls just below a whole number from losing a frame: 120
    // seconds make 3600.5, and 3600 once the fraction is cut.
    const int64_t frames = ZQWhole::ToLong(o.seconds * 30.0 + 0.5);
    auto wallStart = std::chrono::steady_clock::now();
    int64_t ran = 0;
    // The three conditions are tested between frames, so a frame under way is finished before a
    // signal or the game's quit ends the run.
    for (; ran < frames && !engine::Application::QuitRequested() && !g_signal; ++ran) {
        // Script actions go in before the step so that this frame can act on them, and the
        // watchers look afterwards at its result.
        script.BeforeFrame();
        engine::Runtime::Step();
        afterFrame();
        // on the fast virtual clock the server would seem to take ages: while
        // it owes us bytes, give its answer a few milliseconds of wall time
        if (!o.realtime) net.Settle();
        if (o.realtime) {
            // The due time is counted from the start and not from the last frame, so small delays
            // do not add up: the 30th frame is due exactly one second in. After a slow frame the
            // next ones do not wait until the schedule is caught up.
            auto due = wallStart + std::chrono::microseconds(ZQWhole::ToLong((ran + 1) * 1e6 / 30.0));
            std::this_thread::sleep_until(due);
        }
    }
    // Both reasons for stopping are read once, before the save. A signal that arrives during the
    // save then changes neither the summary nor the exit status.
    const bool quitByGame = engine::Application::QuitRequested();
    const int signal = g_signal;
    // the end of the run: the game quit by itself has saved on its way out
    app::FinalSave save;
    if (!quitByGame) {
        save = app::SaveAtEnd();
        // One more look, so that changes made while saving still reach the watchers and the
        // balance lines.
        afterFrame();
    }
    // Has to come before the summary, which counts the dropped run this may print, and before the
    // engine's reset, because it takes the callbacks off the page.
    runs.Finish();
    // After a quit by the game the connection's present state says nothing about a loss, so what
    // the watcher noted before the quit decides. Otherwise the state is asked for directly, and a
    // scene without a connection does not count as down.
    const bool downAtEnd = quitByGame ? net.EverLost() && !net.WasUp() : app::NetWatch::Present() && !app::NetWatch::Up();
    // Measured after the save, so the wall time includes it.
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    std::string road;
    for (auto& sc : scenesSeen) road += (road.empty() ? "" : " -> ") + sc;
    // Fetched again because the scenes may have changed since the start; it can be null, which the
    // lines below allow for.
    auto* root = ZQMainGame::Instance();
    std::printf("zqgame: %lld frames, %.1f s of game time in %.2f s%s\n", static_cast<long long>(engine::Time::frameCount()),
                engine::Time::timeAsDouble(), wall,
                signal ? (signal == SIGINT ? ", interrupted (SIGINT)" : ", interrupted (SIGTERM)")
                : quitByGame ? ", quit by the game"
                             : "");
    std::printf("  starting balances: %s\n", runs.StartLine().empty() ? "(no game page)" : runs.StartLine().c_str());
    std::printf("  road: %s\n", watch.Road().c_str());
    std::printf("  windows: %s\n", watch.Windows().c_str());
    std::printf("  stage runs: %s\n", runs.Totals().c_str());
    std::printf("  analytics: %s\n", app::AnalyticsLine().c_str());
    std::printf("  idle rewards: %s\n", runs.IdleLine().c_str());
    std::printf("  connection: %s\n", net.Story().c_str());
    // Left out when the game quit by itself, as no save was made here and the record holds just
    // its defaults. The text put together for an unconfirmed save is a temporary that lives until
    // the printf statement ends, so its c_str stays valid for the call.
    if (!quitByGame)
        std::printf("  final save: %s\n",
                    save.none     ? "none (no game server in this scene)"
                    : save.stored ? "stored"
                                : ("not confirmed (" + save.reason +
                                   (save.unsaved ? "; " + std::to_string(save.unsaved) + " records unsaved" : "") + ")")
                                      .c_str());
    for (const auto& w : FailedWrites(dataDir)) std::printf("  failed save in the data folder: %s\n", w.c_str());
    std::printf("  log: %d warnings, %d errors\n", engine::Log::Count(engine::LogLevel::Warning),
                engine::Log::Count(engine::LogLevel::Error));
    std::printf("  balances: %s\n", app::RunLog::BalanceLine().c_str());
    std::printf("  upgrades: %s\n", app::RunLog::UpgradeLine().c_str());
    std::printf("  mail and rankings: %d mails claimed, %d profiles viewed\n", MailDlg::g_nClaimed,
                UserInfoDlg::g_nShown);
    std::printf("  skills: %s\n", runs.SkillLine().c_str());
    if (o.verbose) {
        std::printf("  scenes: %s\n", road.c_str());
        std::printf("  root created: %s, hosts: %zu\n", root && root->m_bCreated ? "yes" : "no",
                    root ? root->m_kHosts.size() : 0);
        std::printf("  analytics events: %zu, script actions: %d\n", engine::Analytics::Events().size(),
                    script.Actions());
    }
    // Has to run before the reset, while the windows still exist.
    if (o.dump) std::printf("shown:\n%s", engine::TestInput::DumpShown().c_str());
    std::fflush(stdout);
    // Comes after the summary because the lines above read the game's objects, while the run log,
    // the watchers and the lock are still alive.
    engine::Runtime::Reset();
    // A signal decides the status before the save does: 128 + 2 gives 130 for SIGINT and 128 + 15
    // gives 143 for SIGTERM, even when the save was not confirmed. The summary line tells how the
    // save went.
    if (signal) return 128 + signal;
    // A scene with no game server has nothing to save and does not fail for it.
    if ((!quitByGame && !save.none && !save.stored) || downAtEnd) return 4;
    return 0;
}
