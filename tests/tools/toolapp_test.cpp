// The tool program and the player's runner kept apart: the tool scenes and
// the cheats are in zqtool only, and zqtool refuses to log in without an
// operator id.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "tests/server/TestServer.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TempDir.h"
#include "tools/ToolScenes.h"
#include "ui/ViewTree.h"

namespace fs = std::filesystem;

namespace {

struct Ran {
    int status = -1;
    std::string out;
};

// Runs a command line with its stderr joined to its stdout.
Ran RunCommand(const std::string& cmd) {
    Ran r;
    FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

std::string Quoted(const fs::path& p) { return "\"" + p.string() + "\""; }

class ToolScenesTest : public zqtest::GameFixture {};

TEST_F(ToolScenesTest, StartToolGoesOnToTheManagerTool) {
    tools::RegisterToolScenes();
    engine::Runtime::LoadSceneNow(tools::kStartTool);
    engine::Runtime::Step(2);
    EXPECT_EQ(engine::SceneManager::ActiveScene(), tools::kManagerTool);
}

TEST(ToolProgram, RefusesToLogInWithoutAnOperatorIdNamingTheSetting) {
    zqtest::TempDir dir;
    const std::string base = "env -u ZQ_OPERATOR_ID " + Quoted(ZQ_TOOL_BINARY) + " --quiet --seconds 1 --data ";
    Ran r = RunCommand(base + Quoted(dir.path));
    EXPECT_EQ(r.status, 5) << r.out;
    EXPECT_NE(r.out.find("ZQ_OPERATOR_ID"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("OperatorId=ID in " + (dir.path / "zqtool.ini").string()), std::string::npos) << r.out;

    // an empty line in the settings file is no id either
    std::ofstream(dir.path / "zqtool.ini") << "OperatorId=  \n";
    EXPECT_EQ(RunCommand(base + Quoted(dir.path)).status, 5);
}

TEST(ToolProgram, ThePlayersRunnerHasNoToolScene) {
    for (const char* scene : {tools::kStartTool, tools::kManagerTool}) {
        Ran r = RunCommand(Quoted(ZQ_GAME_BINARY) + " --check --scene " + scene);
        EXPECT_EQ(r.status, 2) << scene << ": " << r.out;
        EXPECT_NE(r.out.find(std::string("no scene named '") + scene + "'"), std::string::npos) << r.out;
    }
}

}  // namespace

namespace {

// What the player's runner is built from: no cheat panel, no operator page.
TEST(ToolProgram, ThePlayersRunnerHoldsNoCheatOrOperatorPage) {
    std::ifstream in(ZQ_GAME_BINARY, std::ios::binary);
    ASSERT_TRUE(in);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 100000u);
    // component type names are kept as text in the program that has them
    ASSERT_NE(bytes.find("GameEditTool"), std::string::npos);
    for (const char* name : {"ChitDlg", "MailNotice", "UserEditDlg", "MgSearchDlg"})
        EXPECT_EQ(bytes.find(name), std::string::npos) << name;
}

TEST_F(ToolScenesTest, EveryToolWindowHasTheChildrenItsCodeUses) {
    tools::RegisterToolScenes();
    engine::GameObject* canvas = engine::CreateUIObject("Canvas");
    for (const char* name :
         {"ManagerTool", "UserEditDlg", "MgSearchDlg", "SearchShopDlg", "ChitDlg", "Sample_DialogBox"}) {
        SCOPED_TRACE(name);
        engine::GameObject* live = ViewTree::Create(name, canvas);
        ASSERT_NE(live, nullptr);
        const ViewTree::Entry* entry = nullptr;
        for (const auto& e : ViewTree::All())
            if (e.name == name) entry = &e;
        ASSERT_NE(entry, nullptr);
        engine::Component* w = entry->owner(*live);
        ASSERT_NE(w, nullptr);
        for (const auto& b : entry->bindings()) {
            engine::GameObject* at = ViewTree::At(*live, b.path);
            ASSERT_NE(at, nullptr) << "no '" << b.path << "'";
            EXPECT_TRUE(b.check(*w, *at)) << "'" << b.path << "' is not " << b.need;
        }
    }
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

}  // namespace

namespace {

// The program against a server: the operator's login, then a script in the
// runner's language that searches for a player.
TEST(ToolProgram, LogsInAsTheOperatorAndPlaysItsScript) {
    zqserver::TestServer::Options options;
    options.operators = {"op-9"};
    zqserver::TestServer server(options);
    ASSERT_TRUE(server.Start());
    zqtest::TempDir dir;
    std::filesystem::create_directories(dir.path / "data");
    std::ofstream(dir.path / "data" / "zqtool.ini") << "# the operator\nOperatorId=op-9\n";
    std::ofstream(dir.path / "search.txt") << "until MgSearchDlg/View/Name 20\n"
                                              "type MgSearchDlg/View/Name Kim\n"
                                              "press MgSearchDlg/View/SearchBtn\n"
                                              "wait 1\n";
    Ran r = RunCommand("env -u ZQ_OPERATOR_ID " + Quoted(ZQ_TOOL_BINARY) + " --quiet --seconds 10 --port " +
                       std::to_string(server.Port()) + " --data " + Quoted(dir.path / "data") + " --input " +
                       Quoted(dir.path / "search.txt"));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("scenes: StartTool -> ManagerTool"), std::string::npos) << r.out;
    EXPECT_GT(server.AccountOf("op-9"), 0);
    auto searches = server.RequestsOf("dlgreceive");
    ASSERT_EQ(searches.size(), 1u) << r.out;
    EXPECT_EQ(searches[0].document->Get("query")->Get("Name")->Get("like")->AsText(), "%Kim%");
    // nothing saved by the tool itself
    EXPECT_EQ(server.RequestCount("UpdateGameData"), 0u);
    EXPECT_EQ(server.RequestCount("UpdatePlayerData"), 0u);
}

}  // namespace
