/*
 * Assembles the object trees of five tool scenes in code: it creates the objects, adds their
 * components, fills in fields and links them by handle. Shared helpers supply the camera, the
 * managers, an actor with its skeleton and anchors, and the show clips. Only the AniTool scene
 * gets the manager tree; the Spine scene gets just a camera, and the three curve scenes get
 * neither. The builders return nothing and keep no reference to what they made, so a second call
 * creates a second set of objects.
 */
#include "tools/preview/PreviewScenes.h"

#include <string>

#include "battle/PdAction.h"
#include "battle/ZQDoActionManager.h"
#include "battle/ZQPoolManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQFileManager.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQLocalization.h"
#include "data/ZQPlayerPrefs.h"
#include "data/ZQResourceManager.h"
#include "data/ZQTableManager.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "net/ZQMainGame.h"
#include "net/ZQSocket.h"
#include "net/ZQSocketManager.h"
#include "tools/preview/AniTool.h"
#include "tools/preview/GraphTest.h"
#include "tools/preview/GraphWork.h"
#include "tools/preview/GrapthTest2.h"
#include "tools/preview/SpineAniTool.h"
#include "tools/preview/ToolHero.h"
#include "ui/MainUI.h"
#include "ui/ViewTree.h"

using engine::GameObject;

namespace tools::preview {
namespace {

// Creates an object under parent with a single component T and returns that component, so the
// caller can wire it further.
template <class T>
T* Child(GameObject* parent, const char* name) {
    return GameObject::Create(name, parent)->AddComponent<T>();
}

GameObject* Camera() {
    auto* cam = GameObject::Create("Main Camera");
    cam->tag("MainCamera");
    cam->AddComponent<engine::Camera>();
    cam->transform().position({0, 1, -10});
    return cam;
}

// The managers a login needs: the game's root with its connection, sheets
// and profile, none of its pages.
void BuildLoginRoot() {
    auto* root = GameObject::Create("ZQMainGame");
    root->AddComponent<ZQMainGame>();
    Child<ZQFileManager>(root, "ZQFileManager");
    Child<ZQResourceManager>(root, "ZQResourceManager");
    Child<ZQInvenManager>(root, "ZQInvenManager");
    Child<ZQPlayerPrefs>(root, "ZQPlayerPrefs");
    Child<ZQCoinManager>(root, "ZQCoinManager");
    Child<ZQTableManager>(root, "ZQTableManager");
    Child<ZQLocalization>(root, "ZQLocalization");
    Child<ZQPoolManager>(root, "ZQPoolManager");
    auto* requests = Child<ZQSocketManager>(root, "ZQSocketManager");
    // The socket sits on the same object as its manager, and the manager reaches it through this
    // handle, so the link has to be set here.
    requests->m_kSock = engine::Handle<ZQSocket>(requests->gameObject()->AddComponent<ZQSocket>());
    Child<ZQDoActionManager>(root, "ZQDoActionManager");
    Child<ZQHeroManager>(root, "ZQHeroManager");
    // the nickname dialog and the notice the show player writes to (their
    // view trees come with the game's scenes)
    GameObject* ui = MainUI::Build()->gameObject();
    // Both go under the MainUI object just built, not under the managers' root.
    ViewTree::Create("LoginDlg", ui);
    ViewTree::Create("NoticeMessage", ui);
}

// A boss look with its skeleton and anchors, for the previews.
template <class Actor>
Actor* BuildActor(const char* name, const std::string& look, GameObject* parent = nullptr) {
    auto* obj = GameObject::Create(name, parent);
    auto* actor = obj->AddComponent<Actor>();
    // The skeleton goes on a child rather than on the actor's own object, so switching m_visible
    // off hides the look while the actor component stays active.
    auto* body = GameObject::Create("Body", obj);
    engine::spine::SkeletonAnimation::AddToGameObject(
        body, engine::Resources::Load<engine::spine::SkeletonDataAsset>("Spine/" + look));
    actor->m_visible = engine::Handle<GameObject>(body);
    // The anchors are siblings of Body and stay active when it is hidden. Their positions are
    // local, so they keep their offsets wherever the actor is placed.
    GameObject::Create("HitDummy", obj)->transform().localPosition({0, 1.5f, 0});
    GameObject::Create("TextDummy", obj)->transform().localPosition({0, 3, 0});
    GameObject::Create("AttackDist", obj)->transform().localPosition({-1.5f, 0, 0});
    return actor;
}

// Clips are numbered from 0: a count of 2 loads Clips/simob0 and Clips/simob1 and adds them as
// simob0 and simob1. A clip that cannot be loaded is logged and skipped, and the others keep their
// numbers.
void ShowClips(engine::Animation& player, int count) {
    for (int i = 0; i < count; ++i) {
        const std::string clip = "simob" + std::to_string(i);
        if (auto c = engine::Resources::Load<engine::AnimationClip>("Clips/" + clip)) player.AddClip(c, clip);
        else engine::Log::Warning("preview: no show clip " + clip);
    }
}

}  // namespace

// The managers are built before any actor, and the tool comes last because it takes handles to the
// boss and to the show player.
void BuildAniTool() {
    BuildLoginRoot();
    Camera();
    auto* boss = BuildActor<ZQAniObject>("Boss", "Simob_RiftLord");
    auto* hero = GameObject::Create("Hero");
    auto* tool_hero = hero->AddComponent<ToolHero>();
    // An empty object is enough here: ToolHero::Show only switches m_visible, so the hero needs no
    // skeleton.
    tool_hero->m_visible = engine::Handle<GameObject>(GameObject::Create("Body", hero));
    auto* production = GameObject::Create("Production");
    auto* show = production->AddComponent<PdAction>();
    // A name's place in the list is its index, from "appearance" at 0 to "skill05" at 8; inserting
    // a name shifts those after it.
    show->m_aniString = {"appearance", "idle",    "attack01", "attack02", "skill01",
                         "skill02",    "skill03", "skill04",  "skill05"};
    ShowClips(*production->AddComponent<engine::Animation>(), 6);
    auto* tool = GameObject::Create("AniTool")->AddComponent<AniTool>();
    tool->m_kObject = engine::Handle<ZQAniObject>(boss);
    tool->m_szSkin = "skin1";
    tool->m_kProduction = engine::Handle<PdAction>(show);
}

// The skeleton, the show player, the clip player and the tool all share one object, unlike the
// AniTool scene, which spreads them over several.
void BuildSpineAniTool() {
    Camera();
    auto* obj = GameObject::Create("Spine");
    auto* skel = engine::spine::SkeletonAnimation::AddToGameObject(
        obj, engine::Resources::Load<engine::spine::SkeletonDataAsset>("Spine/Simob_RiftLord"));
    // the show clips drive a show player's fields
    obj->AddComponent<PdAction>();
    auto* legacy = obj->AddComponent<engine::Animation>();
    // Loads simob0 and simob1. The tool's button plays "simob1", so a smaller count would leave it
    // without its clip.
    ShowClips(*legacy, 2);
    auto* tool = obj->AddComponent<SpineAniTool>();
    tool->m_kskeletonAnimation = engine::Handle<engine::spine::SkeletonAnimation>(skel);
    tool->m_kAnimation = engine::Handle<engine::Animation>(legacy);
}

void BuildGraphTest() {
    auto* obj = GameObject::Create("GraphTest");
    // The right side of an assignment is evaluated first, so the LineRenderer is already on the
    // object when GraphTest is added.
    obj->AddComponent<GraphTest>()->m_kLine = engine::Handle<engine::LineRenderer>(obj->AddComponent<engine::LineRenderer>());
}

void BuildGraphWork() {
    auto* obj = GameObject::Create("GraphWork");
    auto* work = obj->AddComponent<GraphWork>();
    // Exactly two points select the quadratic form in GraphWork::OnExe; a third would switch it to
    // the cubic one.
    work->Values = {{100, 1000}, {500, 100000}};
    // Only x is filled in, from 100 to 600 in steps of 100; OnExe computes y. The samples at 100
    // and 500 match the given points, so they should return 1000 and 100000 up to rounding, which
    // makes the fit easy to check.
    for (int x = 100; x <= 600; x += 100) work->ResultValues.push_back({static_cast<float>(x), 0});
    auto* text = GameObject::Create("Result", obj)->AddComponent<engine::Text>();
    work->Result = engine::Handle<engine::Text>(text);
}

void BuildGrapthTest2() {
    auto* fit = GameObject::Create("GrapthTest2")->AddComponent<GrapthTest2>();
    // Six entries with six different x values, one for each matrix row. Repeating an x would make
    // two rows equal, and Func would refuse the set.
    fit->szArray = {"1,10", "100,1000", "200,5000", "300,20000", "400,60000", "500,150000"};
}

}  // namespace tools::preview
