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

#include "engine/Runtime.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TempDir.h"
#include "tools/ToolScenes.h"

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
