// The headless runner: what it refuses before a run starts (its input script,
// its packed assets, its options, its data folder) and how it says so; what
// its summary tells of a run, a lost server and an interrupted run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/zqgame/GameAssets.h"
#include "app/zqgame/RunFiles.h"
#include "app/zqgame/RunLog.h"
#include "data/ZQEnum.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "lib/ZQJSon.h"
#include "lib/ZQLib.h"
#include "tests/server/TestServer.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

TEST(RunnerPlayAccount, RunLinesNameTheKindAndSignTheChanges) {
    using app::RunEnd;
    EXPECT_EQ(app::RunLine(12, 0, 3, RunEnd::Victory, 41.23f, {45, 18, 1, 0}),
              "run 12: STAGE 3 victory in 41.2 s, gold +45, exp +18, cube +1, dice +0");
    EXPECT_EQ(app::RunLine(1, 1, 2, RunEnd::Defeat, 25.0f, {0, -40, 0, 0}),
              "run 1: BOSS 2 defeat in 25.0 s, gold +0, exp -40, cube +0, dice +0");
    EXPECT_EQ(app::RunLine(14, 0, 3, RunEnd::Dropped, 12.04, {18, 0, 0, 0}),
              "run 14: STAGE 3 dropped after 12.0 s, gold +18, exp +0, cube +0, dice +0");
    EXPECT_EQ(app::RunLine(3, 7, 1, RunEnd::Defeat, 60.0f, {0, 0, 0, 0}).substr(0, 17), "run 3: DUNGUN3 1 ");
    EXPECT_EQ(app::KindName(2), "ADVENTURE");
    // A kind without a name of its own falls back to its number, so a summary can still be printed
    // for it.
    EXPECT_EQ(app::KindName(9), "KIND 9");
}

// ---------------------------------------------------------------- packed assets

void WriteFile(const fs::path& p, const engine::Bytes& bytes) {
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before a check or a child process opens it. Opening it this way also truncates, so what a
    // longer file held before is gone. Binary mode keeps the bytes as they are.
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Reads through stream buffer iterators, which skip no whitespace, so the bytes come back
// unchanged. A file that cannot be opened gives an empty result and no error, so a caller has to
// look at the size.
engine::Bytes ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return engine::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Wraps bytes in a valid zlib stream. A case can then pass the decompression and fail later, on
// the document inside. When the compression gives no stream the result is empty bytes.
engine::Bytes Compressed(const engine::Bytes& raw) {
    auto stream = ZQLib::compress(&raw, 0);
    return stream ? stream->data : engine::Bytes{};
}

// A copy of the built assets that a test may damage.
class RunnerAssets : public ::testing::Test {
protected:
    // Copies the two packed files the check reads. copy_file fails when its target exists, so the
    // folder has to be removed before this is called a second time on the same directory, as the
    // damage loop below does.
    void SetUp() override {
        fs::create_directories(root() / "Gamedata");
        for (const char* f : {"Config", "zqgame"})
            fs::copy_file(fs::path(ZQ_TEST_ASSETS) / "Gamedata" / f, root() / "Gamedata" / f);
    }
    // The resource root is static and outlives the test, so it is put back to the built assets.
    // Without this, later tests in this process would look for their assets in a deleted temporary
    // folder.
    void TearDown() override { engine::Resources::SetRoot(ZQ_TEST_ASSETS); }

    fs::path root() const { return dir.path / "assets"; }
    fs::path file(const char* name) const { return root() / "Gamedata" / name; }

    // Runs the check on the copy; the message, or "" when it passes.
    std::string Check() const {
        // The root is set on each call, since the damage loop resets it to the built assets
        // between cases. A refusal that leaves the error empty comes back as "(no message)", which
        // keeps it apart from a pass, whose result is the empty string.
        engine::Resources::SetRoot(root());
        std::string error;
        return app::CheckGameAssets(error) ? "" : (error.empty() ? "(no message)" : error);
    }

    zqtest::TempDir dir{"zqrunner"};
};

TEST_F(RunnerAssets, TheBuiltAssetsPass) { EXPECT_EQ(Check(), ""); }

TEST_F(RunnerAssets, AMissingOrDamagedFileIsRefusedByName) {
    const auto packed = ReadFile(file("zqgame"));
    // ReadFile gives empty bytes for a file it could not open, and half of nothing would make the
    // "cut short" case meaningless. The size is therefore checked before the cases are built.
    ASSERT_GT(packed.size(), 100u);
    // A well-formed packed document with no content: it decompresses and parses, so a refusal of
    // it has to come from the missing sheets and not from a broken format.
    const auto emptyObject = ZQJSon::ConvertBin(engine::MakeObject());
    ASSERT_TRUE(emptyObject);
    // The rows go from the outside in: no file, no zlib stream, half a stream, a good stream
    // around bytes that are no document, and a good document without the sheets. Each changes one
    // file and leaves the other intact, so the name in the message can be checked against the row.
    const struct {
        const char* name;
        const char* damage;
        std::function<void(const fs::path&)> apply;
    } cases[] = {
        {"zqgame", "missing", [](const fs::path& p) { fs::remove(p); }},
        {"zqgame", "no zlib stream", [](const fs::path& p) { WriteFile(p, engine::Bytes(64, 0x5A)); }},
        {"zqgame", "cut short",
         [&](const fs::path& p) { WriteFile(p, engine::Bytes(packed.begin(), packed.begin() + packed.size() / 2)); }},
        {"zqgame", "no document inside",
         [](const fs::path& p) { WriteFile(p, Compressed(engine::Bytes(64, 0x5A))); }},
        {"zqgame", "no sheets", [&](const fs::path& p) { WriteFile(p, *emptyObject); }},
        {"zqgame", "a directory",
         [](const fs::path& p) {
             // The copied file has to go first, because a directory cannot be created where a file
             // of that name stands.
             fs::remove(p);
             fs::create_directory(p);
         }},
        {"Config", "missing", [](const fs::path& p) { fs::remove(p); }},
        {"Config", "no zlib stream", [](const fs::path& p) { WriteFile(p, engine::Bytes(64, 0x5A)); }},
        {"Config", "no document inside",
         [](const fs::path& p) { WriteFile(p, Compressed(engine::Bytes{0x05, 0, 0, 0, 0x01})); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.damage);
        // The fixture's own steps are called by hand to give each row a fresh copy. The order
        // matters: the root moves off the copy, the copy is deleted, then SetUp fills an empty
        // folder. Without the reset, damage from one row would still be there in the next.
        TearDown();
        fs::remove_all(root());
        SetUp();
        c.apply(file(c.name));
        const std::string error = Check();
        EXPECT_NE(error, "");
        // The search is for the relative part, such as Gamedata/zqgame, so the test does not
        // depend on how the message writes the folder in front of it.
        EXPECT_NE(error.find((fs::path("Gamedata") / c.name).string()), std::string::npos) << error;
    }
}

// ---------------------------------------------------------------- the program

struct RunResult {
    // Stays -1 when the child did not exit by itself, for example when a signal killed it. A test
    // that expects 143 or 130 therefore also proves that the program handled the signal and
    // returned that status.
    int exit = -1;
    std::string output;
};

// The runner as a child process: "--quiet --seconds 1 --data SCRATCH/data",
// a port that refuses connections unless the arguments name one, then args;
// its output (both streams) to SCRATCH/output.txt. SIGINT starts ignored
// when asked, as in a shell's background job.
pid_t StartGame(const std::string& args, const fs::path& scratch, bool ignoreInterrupt = false) {
    // The output file is truncated by the shell at each start, so it holds the latest run in this
    // scratch folder. A caller that needs the text of an earlier run must keep its RunResult.
    const fs::path out = scratch / "output.txt";
    std::string port;
    // Adds a port where the caller gave none, so such a run does not reach a real server by
    // accident. The test looks for the text "--port" anywhere in the arguments.
    if (args.find("--port") == std::string::npos) port = " --port " + std::to_string(zqtest::GameFixture::HeldPort());
    // The caller's arguments come after the defaults so that a repeated option replaces them:
    // "--seconds 60" in args wins over "--seconds 1". The shell splits the whole line, so paths
    // inside args need their own quotes. "exec" replaces the shell with the game, which makes the
    // returned pid the game's own; a signal sent to it would otherwise hit the shell.
    const std::string cmd = "exec \"" + std::string(ZQ_GAME_BINARY) + "\" --quiet --seconds 1 --data \"" +
                            (scratch / "data").string() + "\"" + port + " " + args + " >\"" + out.string() +
                            "\" 2>&1";
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Set in the child alone, after the fork, so the test process keeps its own handling of
        // Ctrl-C. An ignored signal stays ignored across exec, which is how the setting reaches
        // the shell and then the game.
        if (ignoreInterrupt) ::signal(SIGINT, SIG_IGN);
        ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The parent gets here at once, while the game is still running. Each start needs a matching
    // FinishGame, which reaps the child and collects its output.
    return pid;
}

// Blocks without a time limit until the child ends, then reads the file. Reading sooner could miss
// the summary, which is printed last. The scratch folder has to be the one given to StartGame.
RunResult FinishGame(pid_t pid, const fs::path& scratch) {
    int status = 0;
    RunResult r;
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.exit = WEXITSTATUS(status);
    std::ifstream in(scratch / "output.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    r.output = ss.str();
    return r;
}

// Start and wait in one call, for runs the test need not act on while they play. Tests that stop
// the server or send a signal midway call the two halves themselves.
RunResult RunGame(const std::string& args, const fs::path& scratch) {
    return FinishGame(StartGame(args, scratch), scratch);
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Waits (bounded, wall time) for what the game's child process does to the server.
bool WaitFor(const std::function<bool()>& pred, int seconds = 120) {
    // The steady clock keeps the limit right when the system time is changed. The condition is
    // tested before the deadline, so one that already holds returns true without a sleep; after
    // that it is polled about every 20 ms.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The exit codes separate two sorts of refusal: 2 for a script line or a scene name it cannot
// take, 3 for a file or folder it cannot use. The intact assets are needed by the first four runs,
// so the two damaging steps come last.
TEST_F(RunnerAssets, TheProgramStopsBeforeBootingOnWhatItCannotUse) {
    const fs::path script = dir.path / "script.txt";
    // The first line is valid and the second is out of range, so the message must give 2 as the
    // line number. The temporary stream closes the file here, before the game reads it.
    std::ofstream(script) << "wait 1\nframe 1e300\n";
    const auto assets = " --assets \"" + root().string() + "\"";

    auto r = RunGame(assets + " --input \"" + dir.path.string() + "\"", dir.path);
    EXPECT_EQ(r.exit, 3) << r.output;
    EXPECT_TRUE(Has(r.output, "'" + dir.path.string() + "' (it is a directory)")) << r.output;

    r = RunGame(assets + " --input \"" + script.string() + "\"", dir.path);
    EXPECT_EQ(r.exit, 2) << r.output;
    EXPECT_TRUE(Has(r.output, "line 2: cannot read 'frame 1e300'")) << r.output;

    r = RunGame(assets + " --scene Nowhere", dir.path);
    EXPECT_EQ(r.exit, 2) << r.output;
    EXPECT_TRUE(Has(r.output, "zqgame: no scene named 'Nowhere'")) << r.output;

    // a check alone plays nothing and makes no data folder
    r = RunGame(assets + " --check --scene Game", dir.path);
    EXPECT_EQ(r.exit, 0) << r.output;
    EXPECT_EQ(r.output, "");
    // All the runs above share this scratch folder, so the missing data folder also shows that the
    // three refused ones stopped before making it.
    EXPECT_FALSE(fs::exists(dir.path / "data"));

    WriteFile(file("zqgame"), engine::Bytes(64, 0x5A));
    r = RunGame(assets, dir.path);
    EXPECT_EQ(r.exit, 3) << r.output;
    EXPECT_TRUE(Has(r.output, file("zqgame").string())) << r.output;

    // The damaged zqgame is still in place from the step above, so this expects Config to be named
    // even when both files are unusable.
    fs::remove(file("Config"));
    r = RunGame(assets, dir.path);
    EXPECT_EQ(r.exit, 3) << r.output;
    EXPECT_TRUE(Has(r.output, (fs::path("Gamedata") / "Config").string())) << r.output;
}

// The help must win over the default options that StartGame puts in front of it, and exit with 0.
// The parts looked for cover options, script actions, the "#N" way of naming one of several equal
// objects, and the exit codes.
TEST(RunnerProgram, HelpTellsTheScriptLanguage) {
    zqtest::TempDir dir("zqhelp");
    const RunResult r = RunGame("--help", dir.path);
    EXPECT_EQ(r.exit, 0);
    for (const char* part : {"--scene NAME", "--verbose", "repeat N ... end", "type NAME TEXT", "slide NAME VALUE",
                             "slide-if-shown NAME VALUE",
                             "choose NAME INDEX", "gui LABEL", "NAME#N", "Exit status"})
        EXPECT_TRUE(Has(r.output, part)) << part;
}

TEST(RunnerProgram, ADataFolderTheGameCannotWriteStopsTheRunAtItsStart) {
    zqtest::TempDir dir("zqdata");
    const fs::path plain = dir.path / "plain";
    std::ofstream(plain) << "a file\n";
    // a folder inside a file cannot be made; /proc takes no file, even from root
    for (const fs::path& data : {plain / "data", plain, fs::path("/proc")}) {
        // This second "--data" replaces the one StartGame sets. The output file lies in the
        // scratch folder itself and not in the data folder, so the message can be read even though
        // the data folder is unusable.
        const RunResult r = RunGame("--data \"" + data.string() + "\"", dir.path);
        EXPECT_EQ(r.exit, 3) << r.output;
        EXPECT_TRUE(Has(r.output, "zqgame: cannot write the data folder " + data.string() + ": ")) << r.output;
        // The summary of a played run contains "frames,", so its absence shows that the run was
        // stopped at the start and not at its first save.
        EXPECT_FALSE(Has(r.output, "frames,")) << "it played: " << r.output;
    }
}

TEST(RunnerProgram, ASecondRunnerOnTheSameDataFolderStops) {
    zqtest::TempDir dir("zqlock");
    fs::create_directories(dir.path / "data");
    {
        // The lock is held by the test process, so the message must carry this process's own id.
        // The inner block matters: the lock's destructor at its end lets the folder go, and the
        // run after the block depends on that.
        app::DataFolderLock held;
        std::string error;
        ASSERT_TRUE(held.Take(dir.path / "data", error)) << error;
        const RunResult r = RunGame("", dir.path);
        EXPECT_EQ(r.exit, 3) << r.output;
        EXPECT_TRUE(Has(r.output, "zqgame: the data folder " + (dir.path / "data").string() +
                                      " is in use: another zqgame plays on it (process " +
                                      std::to_string(::getpid()) + ")"))
            << r.output;
    }
    // once the holder is gone the folder plays again
    const RunResult r = RunGame("", dir.path);
    // The summary alone is looked at, not the exit code, because this run has no server to connect
    // to.
    EXPECT_TRUE(Has(r.output, "frames,")) << r.output;
}

TEST(RunnerProgram, TheLogAppendsASessionAtATimeAndALongOneMovesAside) {
    zqtest::TempDir dir("zqlog");
    const fs::path log = dir.path / "game.log";
    std::ofstream(log) << "the old session\n";
    // Grows the file to one byte above the limit, the smallest size that must be moved aside. The
    // old text stays at its front, which lets the last check tell whether any of it ended up in
    // the new log.
    fs::resize_file(log, app::kLogRotateBytes + 1);
    const std::string args = "--log \"" + log.string() + "\"";
    // The first run finds the long log, moves it to "game.log.1" and starts a new one. The second
    // finds a short log and must append to it. Had the second moved the log again, the size of the
    // ".1" file and the count of headers below would both be wrong.
    RunGame(args, dir.path);
    RunGame(args, dir.path);
    fs::path old = log;
    old += ".1";
    ASSERT_TRUE(fs::exists(old));
    EXPECT_EQ(fs::file_size(old), app::kLogRotateBytes + 1);
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // rfind with position 0 tests for a prefix: the new log must open with a session header and no
    // leftover in front of it.
    EXPECT_EQ(text.rfind("==== zqgame session ", 0), 0u) << text.substr(0, 200);
    std::size_t headers = 0;
    for (std::size_t at = text.find("==== zqgame session "); at != std::string::npos;
         at = text.find("==== zqgame session ", at + 1))
        ++headers;
    EXPECT_EQ(headers, 2u);
    EXPECT_FALSE(Has(text, "the old session"));
}

TEST(RunnerRoad, ANewPlayerReachesTheGamePageAndTheNextRunLogsInWithTheSavedIdentity) {
    zqtest::TempDir dir("zqroad");
    zqserver::TestServer server;
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    // long enough for a hunt to end and its gold to be saved
    const std::string args = "--seconds 60 --dump --port " + std::to_string(server.Port());

    // Both runs use the same scratch folder, and so the same data folder, which is how the
    // identity saved by this one reaches the next. This first run goes through the guest sign-in
    // window; the second must skip it.
    RunResult r = RunGame(args + " --verbose", dir.path);
    EXPECT_EQ(r.exit, 0) << r.output;
    EXPECT_TRUE(Has(r.output, "  windows: Title -> LoadingDlg -> ChangeLoginDlg -> TopRankingUI -> GamePlay"))
        << r.output;
    EXPECT_TRUE(Has(r.output, "  road: title -> sheet update -> language Korean -> guest sign-in -> login (account "))
        << r.output;
    // the one-second timers may have written a key of their own by then
    EXPECT_TRUE(Has(r.output, ") -> server-kept settings (")) << r.output;
    EXPECT_TRUE(Has(r.output, ") -> ranking page -> game page\n")) << r.output;
    EXPECT_TRUE(Has(r.output, "script actions: 4")) << r.output;
    EXPECT_TRUE(Has(r.output, "  scenes: StartGame -> Game\n")) << r.output;
    EXPECT_TRUE(Has(r.output, "  connection: kept\n")) << r.output;
    EXPECT_TRUE(Has(r.output, "  final save: stored\n")) << r.output;
    // The space in front of the zero matters: without it "10 errors" would match too. The checks
    // for " 0 warnings" rely on the same detail.
    EXPECT_TRUE(Has(r.output, " 0 errors")) << r.output;
    // the shown tree at the end: the game page is up, the title road's windows are not
    const std::size_t shown = r.output.find("shown:\n");
    ASSERT_NE(shown, std::string::npos) << r.output;
    // Searching from the "shown:" heading onward leaves out the earlier part of the output, where
    // the same window names appear in the list of windows visited. The indentation in the pattern
    // requires View to be a direct child of GamePlay.
    EXPECT_NE(r.output.find("\n  GamePlay\n    View\n", shown), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("PlayBtn", shown), std::string::npos) << r.output;
    EXPECT_EQ(server.RequestCount("login"), 1u);

    // Runs without "--verbose", so the lines checked present in the first run, such as the script
    // actions, must now be absent.
    r = RunGame(args, dir.path);
    EXPECT_EQ(r.exit, 0) << r.output;
    EXPECT_TRUE(Has(r.output, "  windows: Title -> LoadingDlg -> TopRankingUI -> GamePlay")) << r.output;
    EXPECT_TRUE(Has(r.output, "-> saved identity -> login (account ")) << r.output;
    // the account starts from what the last session saved
    EXPECT_TRUE(Has(r.output, "  starting balances: gold ")) << r.output;
    EXPECT_FALSE(Has(r.output, "  starting balances: gold 0,")) << r.output;
    EXPECT_TRUE(Has(r.output, " 0 warnings")) << r.output;
    // the developer lines only when asked for
    EXPECT_FALSE(Has(r.output, "script actions")) << r.output;
    EXPECT_FALSE(Has(r.output, "root created")) << r.output;
    // the returning player's upgrades are still there: the hunt is won
    EXPECT_TRUE(Has(r.output, "run 1: STAGE 1 victory in ")) << r.output;
    // The server keeps its requests across both runs, so the two logins can be compared: the same
    // ID means the second session reached the same account.
    const auto logins = server.RequestsOf("login");
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_EQ(logins[1].document->Get("ID")->AsText(), logins[0].document->Get("ID")->AsText());
    server.Stop();
}

// "gold 12, exp -3, cube 0, dice 1" (signs optional) after `label`, in order.
std::vector<double> Amounts(const std::string& line, const std::string& label) {
    std::vector<double> out;
    std::size_t at = line.find(label);
    if (at == std::string::npos) return out;
    for (const char* name : {"gold ", "exp ", "cube ", "dice "}) {
        at = line.find(name, at);
        if (at == std::string::npos) return {};
        at += std::strlen(name);
        out.push_back(std::strtod(line.c_str() + at, nullptr));
    }
    return out;
}

TEST(RunnerRoad, TheDefaultScriptHuntsAndChallengesTheBossTheLinesAddUpAndTheSameSeedPlaysTheSameRuns) {
    zqserver::TestServer server;
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    const std::string args = "--seconds 330 --seed 5 --port " + std::to_string(server.Port());
    // Keeps the lines that begin with "run ". The summary's own lines are indented, so "  stage
    // runs: runs" is left out.
    auto runLines = [](const std::string& out) {
        std::string lines;
        std::istringstream in(out);
        for (std::string l; std::getline(in, l);)
            if (l.rfind("run ", 0) == 0) lines += l + "\n";
        return lines;
    };
    zqtest::TempDir first("zqseed1"), second("zqseed2");
    const RunResult a = RunGame(args, first.path);
    const RunResult b = RunGame(args, second.path);  // a new player on the same server
    EXPECT_EQ(a.exit, 0) << a.output;
    const std::string lines = runLines(a.output);
    // the session's end cuts the last run where the server's answers on the
    // road put it: the runs before it are the same
    auto played = [](std::string l) {
        // Removes the last line. The search starts before the closing newline and finds the break
        // in front of the last "run ": "run 1 x\nrun 2 y\n" becomes "run 1 x\n". A text of one
        // line has no such break and stays whole.
        const std::size_t last = l.rfind("\nrun ", l.size() - 2);
        if (last != std::string::npos) l.resize(last + 1);
        return l;
    };
    // Two new accounts with the same seed must print equal lines up to the run that was cut,
    // including times and rewards, so a difference here means something outside the seed has
    // affected play.
    EXPECT_EQ(played(lines), played(runLines(b.output)));
    EXPECT_TRUE(Has(lines, "run 1: STAGE 1 victory in ")) << a.output;
    EXPECT_TRUE(Has(lines, ": BOSS 1 ")) << a.output;  // the boss button after the hunts
    // the session's end cut the run going on short
    EXPECT_TRUE(Has(lines, " dropped after ")) << a.output;
    // the rounds spend: the upgrades held bought levels
    EXPECT_TRUE(Has(a.output, "  upgrades: 공격력 강화 ")) << a.output;
    EXPECT_TRUE(Has(a.output, "  stage runs: runs ")) << a.output;
    EXPECT_TRUE(Has(a.output, "  analytics: ")) << a.output;
    EXPECT_TRUE(Has(a.output, " Login_AppStart 1")) << a.output;
    EXPECT_TRUE(Has(a.output, "Play_Boss_Count 1")) << a.output;
    // the first round took a card, learned its skill and placed it
    EXPECT_TRUE(Has(a.output, "  skills: learned 1, loadout 불꽃 베기, ")) << a.output;

    // from the starting balances, the printed lines add up to the balances
    std::istringstream in(a.output);
    // Keeps the books again from the printed text alone: starting balances plus the sum of the run
    // lines must equal the final balances. Starting at gold 0 with runs of +45 and +18, the end
    // must read 63. A gain or cost that no run line reports breaks the sum.
    std::vector<double> start, end, sum(4, 0.0);
    for (std::string l; std::getline(in, l);) {
        if (l.rfind("  starting balances: ", 0) == 0) start = Amounts(l, "balances: ");
        else if (l.rfind("  balances: ", 0) == 0) end = Amounts(l, "balances: ");
        else if (l.rfind("run ", 0) == 0) {
            // The label is the end of the duration, as in "41.2 s, gold", which finished and
            // dropped runs share, so the cut run is counted too.
            const auto change = Amounts(l, " s, ");
            ASSERT_EQ(change.size(), 4u) << l;
            for (int i = 0; i < 4; ++i) sum[i] += change[i];
        }
    }
    ASSERT_EQ(start.size(), 4u) << a.output;
    ASSERT_EQ(end.size(), 4u) << a.output;
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(start[i] + sum[i], end[i]) << "balance " << i << "\n" << a.output;
    EXPECT_NE(RunGame("--seed -1", first.path).output.find("--seed wants a whole number"), std::string::npos);
    server.Stop();
}

TEST(RunnerRoad, TheCoveredBossButtonStartsNothingAndTheSlideUnlocksThePage) {
    zqtest::TempDir dir("zqpowersave");
    zqserver::TestServer server;
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    const fs::path script = dir.path / "script.txt";
    // The first four lines work for a new and a returning player: the wait ends on either button,
    // and the guest button is pressed if it is there. The boss button is then pressed twice, once
    // while the power-saving screen covers it and once after the slide.
    std::ofstream(script) << "until GuestBtn|PlayBtn 60\npress-if-shown GuestBtn\nuntil PlayBtn 60\npress PlayBtn\n"
                             "wait 5\n"
                             "# the settings' shortcut covers the hunt at once\n"
                             "press OptionBtn\npress PowerSaveBtn\nwait 1\n"
                             "press BossBtn\nwait 35\n"
                             "slide-if-shown PowerSavingDlg/View/Slider 1\nwait 1\n"
                             "slide-if-shown PowerSavingDlg/View/Slider 1\n"
                             "press BossBtn\nwait 5\n";
    const RunResult r = RunGame("--seconds 50 --seed 3 --dump --input \"" + script.string() + "\" --port " +
                                    std::to_string(server.Port()),
                                dir.path);
    EXPECT_EQ(r.exit, 0) << r.output;
    // one boss run, the one started after the slide: none under the cover
    EXPECT_TRUE(Has(r.output, "Play_Boss_Count 1")) << r.output;
    // Under the cover the press must be swallowed without starting a run. The check after this one
    // adds that it brought no "no shown object" warning: the covered button still counts as shown.
    EXPECT_FALSE(Has(r.output, "Play_Boss_Count 2")) << r.output;
    EXPECT_FALSE(Has(r.output, "no shown object")) << r.output;
    const std::size_t shown = r.output.find("shown:\n");
    ASSERT_NE(shown, std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("    PowerSavingDlg\n      View\n", shown), std::string::npos) << "slid open: " << r.output;
    // the hunt the slide restarted, then the boss run
    EXPECT_TRUE(Has(r.output, "run 2: STAGE 1 ")) << r.output;
    EXPECT_TRUE(Has(r.output, "run 3: BOSS 1 ")) << r.output;
    server.Stop();
}

TEST(RunnerRoad, ALoginTenMinutesAfterTheLastSavePaysTheOfflineRewardOnce) {
    zqtest::TempDir dir("zqaway");
    zqserver::TestServer server;
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    const std::string args = "--seconds 40 --port " + std::to_string(server.Port());
    // A first session is needed to create the account that is edited below. Its login is also the
    // case with no earlier save, which must pay no reward.
    RunResult r = RunGame(args, dir.path);
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_TRUE(Has(r.output, "  idle rewards: offline reward none,")) << r.output;
    const auto logins = server.RequestsOf("login");
    ASSERT_EQ(logins.size(), 1u);
    const int64_t idx = server.AccountOf(logins[0].document->Get("ID")->AsText());
    ASSERT_GT(idx, 0);

    // a hero of level 12 whose last save lies 700 s back
    const int levelItem = 283 + static_cast<int>(ZQEnum::COIN::LEVEL);
    // The record stands in for a hero's stored level: its slot is one below the item number, and
    // the same slot number addresses it in SetRecord. Both this and the save time are changed
    // between sessions, while no game is running that could save over them.
    engine::Json level = engine::MakeObject();
    level->Add("Slot", levelItem - 1);
    level->Add("Item", levelItem);
    level->Add("NUsed", 0);
    level->Add("NLevel", 0);
    level->Add("NCount", 12.0);
    ASSERT_TRUE(server.SetRecord(idx, levelItem - 1, level));
    // 700 s is 11 minutes and 40 s, and whole minutes are paid: 11 times 5 gives the 55 gems
    // expected. The 20 s left before a twelfth minute absorb the time that passes between this
    // call and the login.
    ASSERT_TRUE(server.MoveSaveTime(idx, -700));

    r = RunGame(args, dir.path);
    ASSERT_EQ(r.exit, 0) << r.output;
    // 700 s and the few the server's clock moved on: 11 minutes, 5 gems each
    EXPECT_TRUE(Has(r.output, "  idle rewards: offline reward 11 min (gem +55),")) << r.output;
    EXPECT_TRUE(Has(r.output, "OffLineRewardDlg")) << r.output;

    // the session's own saves count as the last: the next login is not away
    r = RunGame(args, dir.path);
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_TRUE(Has(r.output, "  idle rewards: offline reward none,")) << r.output;
    EXPECT_FALSE(Has(r.output, "OffLineRewardDlg")) << r.output;
    server.Stop();
}

TEST(RunnerRoad, TheFirstLoginOfEachDayOpensTheCheckInAndTheRoundClaimsIt) {
    zqtest::TempDir dir("zqday");
    zqserver::TestServer server;
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    const std::string port = " --port " + std::to_string(server.Port());
    // 20 seconds are enough for the check-in window to open but not for the script to claim it,
    // hence the window is expected together with a count of 0.
    RunResult r = RunGame("--seconds 20" + port, dir.path);
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_TRUE(Has(r.output, "DayCheckDlg")) << "a new account's first login starts its first day: " << r.output;
    EXPECT_TRUE(Has(r.output, ", check-ins 0,")) << "the round's claim is not reached: " << r.output;
    // the same day again: no day change
    r = RunGame("--seconds 20" + port, dir.path);
    EXPECT_FALSE(Has(r.output, "DayCheckDlg")) << r.output;

    // The server decides the day, so moving it here is what makes the next login the first of a
    // new day. The data folder stays the same, so it is the same player who returns.
    server.SetDay(2);
    // long enough for the first round to reach the claim
    r = RunGame("--seconds 140 --verbose" + port, dir.path);
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_TRUE(Has(r.output, "DayCheckDlg")) << r.output;
    EXPECT_TRUE(Has(r.output, ", check-ins 1,")) << r.output;
    EXPECT_TRUE(Has(r.output, "Daily_Compensation 1")) << r.output;

    // the same day again: nothing to claim
    r = RunGame("--seconds 20" + port, dir.path);
    EXPECT_FALSE(Has(r.output, "DayCheckDlg")) << r.output;
    server.Stop();
}

TEST(RunnerRoad, TheDefaultScriptClaimsAnOperatorsMailOnceAndTakesANameOnce) {
    zqtest::TempDir dir("zqmail");
    zqserver::TestServer server;
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    const std::string port = " --port " + std::to_string(server.Port());
    // a short first session makes the account; the round's mail block is not reached
    RunResult r = RunGame("--seconds 10" + port, dir.path);
    ASSERT_EQ(r.exit, 0) << r.output;
    const auto logins = server.RequestsOf("login");
    ASSERT_EQ(logins.size(), 1u);
    const int64_t idx = server.AccountOf(logins[0].document->Get("ID")->AsText());
    ASSERT_GT(idx, 0);
    engine::Json mail = engine::MakeObject();
    mail->Add("ReceiveId", idx);
    mail->Add("Subject", "운영자 선물");
    mail->Add("Item1", 285);
    mail->Add("Item1Count", 500);
    ASSERT_GT(server.AddDocument("Mail", mail), 0);

    // Counts the requests that change the Mail collection. The server's record covers the whole
    // test, so the count of 1 after the second long session means that session sent no claim of
    // its own.
    auto claims = [&] {
        std::size_t n = 0;
        for (const auto& q : server.RequestsOf("UpdateDB"))
            if (ZQJSon::GetString(q.document, "DBFile") == "Mail") ++n;
        return n;
    };
    const std::string args = "--seconds 330" + port;
    r = RunGame(args, dir.path);
    EXPECT_EQ(r.exit, 0) << r.output;
    EXPECT_TRUE(Has(r.output, "  mail and rankings: 1 mails claimed, 1 profiles viewed\n")) << r.output;
    EXPECT_TRUE(Has(r.output, "Profile_Set_Name 1")) << r.output;
    ASSERT_EQ(server.Collection("Mail").size(), 1u);
    // A claimed mail stays in the collection and is marked by its Use field. The field is absent
    // from the document added above, so its presence is asserted before it is read.
    ASSERT_NE(server.Collection("Mail").at(0)->Get("Use"), nullptr);
    EXPECT_EQ(server.Collection("Mail").at(0)->Get("Use")->AsText(), "1");
    EXPECT_EQ(claims(), 1u);
    ASSERT_NE(server.User(idx), nullptr);
    ASSERT_NE(server.User(idx)->Get("Name"), nullptr);
    EXPECT_EQ(server.User(idx)->Get("Name")->AsText(), "용사1");

    // the next session finds the box empty and the name taken
    r = RunGame(args, dir.path);
    EXPECT_EQ(r.exit, 0) << r.output;
    EXPECT_TRUE(Has(r.output, "  mail and rankings: 0 mails claimed, 1 profiles viewed\n")) << r.output;
    EXPECT_FALSE(Has(r.output, "Profile_Set_Name")) << r.output;
    EXPECT_EQ(claims(), 1u);
    EXPECT_TRUE(Has(r.output, " 0 errors")) << r.output;
    server.Stop();
}

TEST(RunnerRoad, TheSceneOptionBootsTheGameScene) {
    zqserver::TestServer server;
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    zqtest::TempDir dir("zqscene");
    // The list of scenes must hold Game alone, where a normal start goes through StartGame first.
    // The root object and the Title window must still appear, so this scene has to set up by
    // itself what the skipped one would have led to.
    const RunResult r = RunGame("--scene Game --seconds 20 --verbose --port " + std::to_string(server.Port()), dir.path);
    EXPECT_TRUE(Has(r.output, "  scenes: Game\n")) << r.output;
    EXPECT_TRUE(Has(r.output, "  root created: yes")) << r.output;
    EXPECT_TRUE(Has(r.output, "  windows: Title")) << r.output;
    server.Stop();
}

TEST(RunnerServer, AServerLostMidWayIsWarnedOfTheSummarySaysSoAndTheRunExits4) {
    zqserver::TestServer server;
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    zqtest::TempDir dir("zqlost");
    // StartGame returns while the game plays, which lets the test stop the server under it.
    // Waiting for a save request first ensures that the loss falls in the middle of play and not
    // during the login.
    const pid_t game = StartGame("--seconds 200 --port " + std::to_string(server.Port()), dir.path);
    // once the player plays and has saved, the server goes
    ASSERT_TRUE(WaitFor([&] { return server.RequestCount("UpdateGameData") >= 1; }));
    server.Stop();
    const RunResult r = FinishGame(game, dir.path);
    EXPECT_EQ(r.exit, 4) << r.output;
    EXPECT_TRUE(Has(r.output, "  connection: lost at ")) << r.output;
    EXPECT_TRUE(Has(r.output, ", not back\n")) << r.output;
    EXPECT_TRUE(Has(r.output, "  final save: not confirmed (the connection was down at the end")) << r.output;
    // The loss must also be counted as a warning; exit code 4 and the unconfirmed save alone would
    // not show that it was reported when it happened.
    EXPECT_FALSE(Has(r.output, " 0 warnings")) << r.output;
}

TEST(RunnerServer, AConnectionThatComesBackIsToldAndASaveWithoutAnAnswerIsNotConfirmed) {
    // The two rows separate the connection from the save. In the first the link drops and returns;
    // in the second it stays up but saves get no answer, so the connection reads as kept while the
    // exit code is still 4. A null save text or an exit of -1 means that the row makes no claim
    // about it.
    const struct {
        const char* what;
        std::function<void(zqserver::TestServer&)> act;
        const char* connection;
        const char* save;
        int exit;
    } cases[] = {
        {"connections closed", [](zqserver::TestServer& s) { s.CloseConnections(); }, ", back at ", nullptr, -1},
        {"saves unanswered", [](zqserver::TestServer& s) { s.Silent("UpdateGameData"); }, "  connection: kept\n",
         "  final save: not confirmed (", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        zqserver::TestServer server;
        std::string error;
        ASSERT_TRUE(server.Start(&error)) << error;
        zqtest::TempDir dir("zqback");
        const pid_t game = StartGame("--seconds 150 --port " + std::to_string(server.Port()), dir.path);
        ASSERT_TRUE(WaitFor([&] { return server.RequestCount("UpdateGameData") >= 1; }));
        // Acts after the first save request, so the game is already playing when the connection
        // closes or the answers stop.
        c.act(server);
        const RunResult r = FinishGame(game, dir.path);
        EXPECT_TRUE(Has(r.output, c.connection)) << r.output;
        if (c.save) {
            EXPECT_TRUE(Has(r.output, c.save)) << r.output;
        }
        if (c.exit >= 0) {
            EXPECT_EQ(r.exit, c.exit) << r.output;
        }
        server.Stop();
    }
}

TEST(RunnerSignals, AnInterruptedRunSavesPrintsItsSummaryAndExitsWithTheSignal) {
    // The expected codes follow the shell's rule of 128 plus the signal number: SIGINT is 2 and
    // gives 130, SIGTERM is 15 and gives 143. In the last row the first signal is ignored, so the
    // code and the mark belong to the SIGTERM that follows.
    const struct {
        int first;
        bool ignoreInterrupt;
        int exit;
        const char* mark;
    } cases[] = {
        {SIGTERM, false, 143, "interrupted (SIGTERM)"},
        {SIGINT, false, 130, "interrupted (SIGINT)"},
        // a background job's ignored Ctrl-C plays on; its SIGTERM still ends it
        {SIGINT, true, 143, "interrupted (SIGTERM)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mark + std::string(c.ignoreInterrupt ? ", SIGINT ignored" : ""));
        zqserver::TestServer server;
        std::string error;
        ASSERT_TRUE(server.Start(&error)) << error;
        zqtest::TempDir dir("zqsignal");
        // The run is far longer than the test waits, so it is the signal that ends it and not its
        // own time limit.
        const pid_t game = StartGame("--seconds 100000 --port " + std::to_string(server.Port()), dir.path,
                                     c.ignoreInterrupt);
        ASSERT_TRUE(WaitFor([&] { return server.RequestCount("UpdateGameData") >= 1; }));
        // The count is taken before the signal. The ignored case then waits for at least two more
        // saves: with 3 here it wants 5, because one further save might already have been on its
        // way when the signal arrived.
        const std::size_t saves = server.RequestCount("UpdateGameData");
        ::kill(game, c.first);
        if (c.ignoreInterrupt) {
            // still playing: more saves come
            EXPECT_TRUE(WaitFor([&] { return server.RequestCount("UpdateGameData") > saves + 1; }));
            ::kill(game, SIGTERM);
        }
        const RunResult r = FinishGame(game, dir.path);
        EXPECT_EQ(r.exit, c.exit) << r.output;
        EXPECT_TRUE(Has(r.output, c.mark)) << r.output;
        EXPECT_TRUE(Has(r.output, "  final save: stored\n")) << r.output;
        EXPECT_TRUE(Has(r.output, "  balances: gold ")) << r.output;
        server.Stop();
    }
}

}  // namespace
