/*
 * Passes straight on to the tool's main scene when started.
 */
#include "tools/manager/StartTool.h"

#include "engine/Runtime.h"
#include "tools/ToolScenes.h"

ENGINE_NO_METHODS(StartTool)

void StartTool::Start() { engine::SceneManager::LoadScene(tools::kManagerTool); }
