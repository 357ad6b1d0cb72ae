#include "tools/ToolScenes.h"

#include <cstring>
#include <map>
#include <string>

#include "battle/ZQHero.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "net/Game_App.h"
#include "net/ZQMainGame.h"
#include "scenes/Scenes.h"
#include "tools/GameEditTool.h"
#include "tools/cheat/ChitDlg.h"
#include "tools/editor/EditorScenes.h"
#include "tools/manager/ManagerTool.h"
#include "tools/manager/MgSearchDlg.h"
#include "tools/manager/StartTool.h"
#include "tools/manager/UserEditDlg.h"
#include "tools/preview/PreviewScenes.h"
#include "ui/MainUI.h"
#include "ui/ViewTree.h"

using engine::GameObject;

namespace tools {
namespace {

void BuildStartTool() { GameObject::Create("StartTool")->AddComponent<StartTool>(); }

// The operator tool's windows, back to front, each under its layer (an
// earlier row, or "MainUI").
struct WindowRow {
    const char* name;
    const char* layer;
};
const WindowRow kToolWindows[] = {
    {"ManagerTool", "MainUI"},      {"PopupUI", "MainUI"},
    {"UserEditDlg", "PopupUI"},     {"SearchShopDlg", "PopupUI"},
    {"ChitDlg", "PopupUI"},         {"Sample_DialogBox", "PopupUI"},
    {"PopupUI3", "MainUI"},         {"MessageOneBoxDlg", "PopupUI3"},
    {"MessageBoxDlg", "PopupUI3"},  {"NetworkMessageDlg", "PopupUI3"},
    {"NetworkWaitDlg", "PopupUI3"}, {"NotiManager", "MainUI"},
    {"NoticeMessage", "MainUI"},
};

void BuildManagerTool() {
    // the developer settings start before the page opens: their start
    // clears the operator flag that the page's open sets
    GameObject::Create("GameEditTool")->AddComponent<GameEditTool>();
    GameObject::Create("Game_App")->AddComponent<Game_App>()->ManagerTool = true;
    GameObject* root = scenes::BuildRoot();
    // an address typed for the server switch outlives the scene it was typed in
    if (auto* main = root->GetComponent<ZQMainGame>(); main && !ManagerTool::g_szServerIP.empty())
        main->m_szLocalIP = ManagerTool::g_szServerIP;

    MainUI* mainUI = MainUI::Build();
    std::map<std::string, GameObject*> made{{"MainUI", mainUI->gameObject()}};
    for (const auto& row : kToolWindows) {
        auto layer = made.find(row.layer);
        if (layer == made.end()) {
            engine::Log::Error(std::string("ManagerTool scene: ") + row.name + " goes under " + row.layer);
            continue;
        }
        if (GameObject* g = ViewTree::Create(row.name, layer->second)) made[row.name] = g;
    }
    if (auto* page = mainUI->GetComponentInChildren<ManagerTool>(true))
        mainUI->m_gStartOpen = engine::Handle<BaseUI>(page);

    // the loaded player's hero: the requests' "IDX". It takes the player's
    // name (the operator's is "ManagerTool"), so it comes after the page.
    GameObject* heroObject = GameObject::Create("Hero");
    auto* hero = heroObject->AddComponent<ZQHero>();
    hero->m_visible = engine::Handle<GameObject>(GameObject::Create("Visible", heroObject));
}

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

// The tool windows' view trees, by name.
struct ViewRow {
    const char* name;
    void (*add)(const std::string& name);
};
const ViewRow kToolViews[] = {
    {"ManagerTool", &ViewTree::Register<ManagerTool>}, {"UserEditDlg", &ViewTree::Register<UserEditDlg>},
    {"MgSearchDlg", &ViewTree::Register<MgSearchDlg>}, {"SearchShopDlg", &ViewTree::Register<SearchShopDlg>},
    {"ChitDlg", &ViewTree::Register<ChitDlg>},         {"Sample_DialogBox", &ViewTree::Register<Sample_DialogBox>},
};

}  // namespace

void RegisterToolScenes() {
    scenes::RegisterScenes();
    for (const auto& v : kToolViews) v.add(v.name);
    for (const auto& s : kToolScenes) engine::SceneManager::Register(s.name, s.build);
}

bool IsOperatorScene(const char* name) {
    for (const auto& s : kToolScenes)
        if (std::strcmp(s.name, name) == 0) return s.operatorLogin;
    return false;
}

}  // namespace tools
