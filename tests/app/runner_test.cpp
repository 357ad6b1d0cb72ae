// The headless runner: what it refuses before a run starts (its input script,
// its packed assets, its options) and how it says so.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/zqgame/GameAssets.h"
#include "app/zqgame/InputScript.h"
#include "app/zqgame/RunLog.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "lib/ZQJSon.h"
#include "lib/ZQLib.h"
#include "tests/server/TestServer.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

struct ScriptCase {
    const char* line;
    bool accepted;
};

TEST(RunnerScript, NumbersOutsideARunAreRefusedLines) {
    const ScriptCase cases[] = {
        {"wait 0", true},
        {"wait 2.5", true},
        {"wait 10000000", true},
        {"frame 300", true},
        {"frame 300000000", true},
        {"until Title", true},
        {"until Title 5", true},
        {"press PlayBtn", true},
        {"press-if-shown GuestBtn", true},
        {"until GuestBtn|PlayBtn 60", true},
        {"press-if-shown", false},
        {"frame 1e300", false},
        {"frame 300000001", false},
        {"frame -1", false},
        {"frame nan", false},
        {"frame inf", false},
        {"frame 0x10", false},
        {"frame", false},
        {"wait 1e400", false},
        {"wait 10000001", false},
        {"wait -0.5", false},
        {"wait 5s", false},
        {"until Title -1", false},
        {"until Title 1e300", false},
        {"until Title soon", false},
        {"press", false},
        {"press PlayBtn twice", false},
        {"escape now", false},
        {"jump", false},
    };
    for (const auto& c : cases) {
        std::vector<app::ScriptStep> steps;
        std::string error;
        const std::string text = "# a script\n\n" + std::string(c.line) + "\n";
        EXPECT_EQ(app::ParseScript(text, steps, error), c.accepted) << c.line << ": " << error;
        if (c.accepted) {
            EXPECT_EQ(steps.size(), 1u) << c.line;
        } else {
            EXPECT_NE(error.find("input script line 3: cannot read '" + std::string(c.line) + "' ("),
                      std::string::npos)
                << error;
        }
    }
}

TEST(RunnerScript, AcceptedNumbersKeepTheirValues) {
    std::vector<app::ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(app::ParseScript("wait 2.5\r\nframe 300000000\nuntil Title\nuntil Title 5\n", steps, error)) << error;
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].kind, app::ScriptStep::Wait);
    EXPECT_DOUBLE_EQ(steps[0].value, 2.5);
    EXPECT_EQ(steps[1].kind, app::ScriptStep::Frame);
    EXPECT_DOUBLE_EQ(steps[1].value, 3e8);
    EXPECT_DOUBLE_EQ(steps[2].value, 60);  // the default wait for a name
    EXPECT_DOUBLE_EQ(steps[3].value, 5);
    EXPECT_EQ(steps[3].line, 4);
    EXPECT_TRUE(app::ParseScript(app::DefaultScript(), steps, error)) << error;
}

TEST(RunnerPlayAccount, RunLinesNameTheKindAndSignTheChanges) {
    EXPECT_EQ(app::RunLine(12, 0, 3, true, 41.23f, {45, 18, 1, 0}),
              "run 12: STAGE 3 victory in 41.2 s, gold +45, exp +18, cube +1, dice +0");
    EXPECT_EQ(app::RunLine(1, 1, 2, false, 25.0f, {0, -40, 0, 0}),
              "run 1: BOSS 2 defeat in 25.0 s, gold +0, exp -40, cube +0, dice +0");
    EXPECT_EQ(app::RunLine(3, 7, 1, false, 60.0f, {0, 0, 0, 0}).substr(0, 17), "run 3: DUNGUN3 1 ");
    EXPECT_EQ(app::KindName(2), "ADVENTURE");
    EXPECT_EQ(app::KindName(9), "KIND 9");
}

// ---------------------------------------------------------------- packed assets

void WriteFile(const fs::path& p, const engine::Bytes& bytes) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

engine::Bytes ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return engine::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

engine::Bytes Compressed(const engine::Bytes& raw) {
    auto stream = ZQLib::compress(&raw, 0);
    return stream ? stream->data : engine::Bytes{};
}

// A copy of the built assets that a test may damage.
class RunnerAssets : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root() / "Gamedata");
        for (const char* f : {"Config", "zqgame"})
            fs::copy_file(fs::path(ZQ_TEST_ASSETS) / "Gamedata" / f, root() / "Gamedata" / f);
    }
    void TearDown() override { engine::Resources::SetRoot(ZQ_TEST_ASSETS); }

    fs::path root() const { return dir.path / "assets"; }
    fs::path file(const char* name) const { return root() / "Gamedata" / name; }

    // Runs the check on the copy; the message, or "" when it passes.
    std::string Check() const {
        engine::Resources::SetRoot(root());
        std::string error;
        return app::CheckGameAssets(error) ? "" : (error.empty() ? "(no message)" : error);
    }

    zqtest::TempDir dir{"zqrunner"};
};

TEST_F(RunnerAssets, TheBuiltAssetsPass) { EXPECT_EQ(Check(), ""); }

TEST_F(RunnerAssets, AMissingOrDamagedFileIsRefusedByName) {
    const auto packed = ReadFile(file("zqgame"));
    ASSERT_GT(packed.size(), 100u);
    const auto emptyObject = ZQJSon::ConvertBin(engine::MakeObject());
    ASSERT_TRUE(emptyObject);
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
        TearDown();
        fs::remove_all(root());
        SetUp();
        c.apply(file(c.name));
        const std::string error = Check();
        EXPECT_NE(error, "");
        EXPECT_NE(error.find((fs::path("Gamedata") / c.name).string()), std::string::npos) << error;
    }
}

// ---------------------------------------------------------------- the program

struct RunResult {
    int exit = -1;
    std::string output;
};

RunResult RunGame(const std::string& args, const fs::path& scratch) {
    const fs::path out = scratch / "output.txt";
    const std::string cmd = "\"" + std::string(ZQ_GAME_BINARY) + "\" --quiet --seconds 1 --data \"" +
                            (scratch / "data").string() + "\" " + args + " >\"" + out.string() + "\" 2>&1";
    const int status = std::system(cmd.c_str());
    RunResult r;
    if (WIFEXITED(status)) r.exit = WEXITSTATUS(status);
    std::ifstream in(out);
    std::stringstream ss;
    ss << in.rdbuf();
    r.output = ss.str();
    return r;
}

TEST_F(RunnerAssets, TheProgramStopsBeforeBootingOnWhatItCannotUse) {
    const fs::path script = dir.path / "script.txt";
    std::ofstream(script) << "wait 1\nframe 1e300\n";
    const auto assets = " --assets \"" + root().string() + "\"";

    auto r = RunGame(assets + " --input \"" + dir.path.string() + "\"", dir.path);
    EXPECT_EQ(r.exit, 3) << r.output;
    EXPECT_NE(r.output.find("'" + dir.path.string() + "' (it is a directory)"), std::string::npos) << r.output;

    r = RunGame(assets + " --input \"" + script.string() + "\"", dir.path);
    EXPECT_EQ(r.exit, 2) << r.output;
    EXPECT_NE(r.output.find("line 2: cannot read 'frame 1e300'"), std::string::npos) << r.output;

    WriteFile(file("zqgame"), engine::Bytes(64, 0x5A));
    r = RunGame(assets, dir.path);
    EXPECT_EQ(r.exit, 3) << r.output;
    EXPECT_NE(r.output.find(file("zqgame").string()), std::string::npos) << r.output;

    fs::remove(file("Config"));
    r = RunGame(assets, dir.path);
    EXPECT_EQ(r.exit, 3) << r.output;
    EXPECT_NE(r.output.find((fs::path("Gamedata") / "Config").string()), std::string::npos) << r.output;
}

TEST(RunnerRoad, ANewPlayerReachesTheGamePageAndTheNextRunLogsInWithTheSavedIdentity) {
    zqtest::TempDir dir("zqroad");
    zqserver::TestServer server;
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    // long enough for a hunt to end and its gold to be saved
    const std::string args = "--seconds 60 --dump --port " + std::to_string(server.Port());

    RunResult r = RunGame(args, dir.path);
    EXPECT_EQ(r.exit, 0) << r.output;
    // the loading cover shows for 0.6 s as the game scene starts
    EXPECT_NE(r.output.find("  windows: Title -> LoadingDlg -> ChangeLoginDlg -> TopRankingUI -> GamePlay\n"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("  road: title -> sheet update -> language Korean -> guest sign-in -> login (account "),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find(") -> server-kept settings (0 keys) -> ranking page -> game page\n"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("script actions: 2"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(" 0 errors"), std::string::npos) << r.output;
    // the shown tree at the end: the game page is up, the title road's windows are not
    const std::size_t shown = r.output.find("shown:\n");
    ASSERT_NE(shown, std::string::npos) << r.output;
    EXPECT_NE(r.output.find("\n  GamePlay\n    View\n", shown), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("PlayBtn", shown), std::string::npos) << r.output;
    EXPECT_EQ(server.RequestCount("login"), 1u);

    r = RunGame(args, dir.path);
    EXPECT_EQ(r.exit, 0) << r.output;
    EXPECT_NE(r.output.find("  windows: Title -> LoadingDlg -> TopRankingUI -> GamePlay\n"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("-> saved identity -> login (account "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(" 0 warnings"), std::string::npos) << r.output;
    // the returning player's upgrades are still there: the hunt is won
    EXPECT_NE(r.output.find("run 1: STAGE 1 victory in "), std::string::npos) << r.output;
    const auto logins = server.RequestsOf("login");
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_EQ(logins[1].document->Get("ID")->AsText(), logins[0].document->Get("ID")->AsText());
    server.Stop();
}

TEST(RunnerRoad, TheDefaultScriptHuntsAndChallengesTheBossAndTheSameSeedPlaysTheSameRuns) {
    zqserver::TestServer server;
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    const std::string args = "--seconds 200 --seed 5 --port " + std::to_string(server.Port());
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
    EXPECT_EQ(lines, runLines(b.output));
    EXPECT_NE(lines.find("run 1: STAGE 1 victory in "), std::string::npos) << a.output;
    EXPECT_NE(lines.find(": BOSS 1 "), std::string::npos) << a.output;  // the boss button after the hunts
    EXPECT_NE(a.output.find("  stage runs: runs "), std::string::npos) << a.output;
    EXPECT_NE(a.output.find("  balances: gold "), std::string::npos) << a.output;
    EXPECT_NE(RunGame("--seed -1", first.path).output.find("--seed wants a whole number"), std::string::npos);
    server.Stop();
}

}  // namespace
