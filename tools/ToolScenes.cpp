#include "tools/ToolScenes.h"

#include <cstring>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "scenes/Scenes.h"
#include "tools/editor/EditorScenes.h"
#include "tools/manager/StartTool.h"
#include "tools/preview/PreviewScenes.h"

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
    // previews and balance-curve tools
    {"AniTool", preview::BuildAniTool},
    {"SpineAniTool", preview::BuildSpineAniTool},
    {"GraphTest", preview::BuildGraphTest},
    {"GraphWork", preview::BuildGraphWork},
    {"GrapthTest2", preview::BuildGrapthTest2},
    // editor helpers and test scenes
    {"CircleGizmos", editor::BuildCircleGizmos},
    {"CoordGizmos", editor::BuildCoordGizmos},
    {"ZQEditCamera", editor::BuildZQEditCamera},
    {"EditCamera", editor::BuildEditCamera},
    {"ChangeScript", editor::BuildChangeScript},
    {"Convertname", editor::BuildConvertname},
    {"MakeCombine", editor::BuildMakeCombine},
    {"MakeMesh", editor::BuildMakeMesh},
    {"AddMeshCollider", editor::BuildAddMeshCollider},
    {"ParticleEdit", editor::BuildParticleEdit},
    {"FPSCount", editor::BuildFPSCount},
    {"TakeCamera", editor::BuildTakeCamera},
    {"Skilltool", editor::BuildSkilltool},
    {"SpiceTest", editor::BuildSpiceTest},
    {"SpineTool", editor::BuildSpineTool},
    {"Test1", editor::BuildTest1},
    {"Test2", editor::BuildTest2},
    {"UITest", editor::BuildUITest},
    {"SkillMake", editor::BuildSkillMake},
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
