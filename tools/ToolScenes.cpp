#include "tools/ToolScenes.h"

#include <cstring>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "scenes/Scenes.h"
#include "tools/manager/StartTool.h"

using engine::GameObject;

namespace tools {
namespace {

void BuildStartTool() { GameObject::Create("StartTool")->AddComponent<StartTool>(); }

void BuildManagerTool() {}

// A scene per row: its name, its builder and whether it logs in as the operator.
struct SceneRow {
    const char* name;
    void (*build)();
    bool operatorLogin = false;
};
const SceneRow kToolScenes[] = {
    {kStartTool, BuildStartTool, true},
    {kManagerTool, BuildManagerTool, true},
};

}  // namespace

void RegisterToolScenes() {
    scenes::RegisterScenes();
    for (const auto& s : kToolScenes) engine::SceneManager::Register(s.name, s.build);
}

bool IsOperatorScene(const char* name) {
    for (const auto& s : kToolScenes)
        if (std::strcmp(s.name, name) == 0) return s.operatorLogin;
    return false;
}

}  // namespace tools
