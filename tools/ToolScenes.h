#pragma once
// The scenes of the developer and operator tools: the operator tool's
// "StartTool" and "ManagerTool", the previews and the test scenes. They are
// registered by zqtool and the tests only; the player's runner never has them.
namespace tools {

constexpr const char* kStartTool = "StartTool";
constexpr const char* kManagerTool = "ManagerTool";

// Registers the game's scenes, every tool scene and the tool windows' view
// trees with the engine (idempotent).
void RegisterToolScenes();

// True for the scenes that log in as the operator.
bool IsOperatorScene(const char* name);

}  // namespace tools
