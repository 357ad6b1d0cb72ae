/*
 * Builds a small sample scene in code for each editor tool: the objects it works on, the tool
 * component and the handles between them. The Build functions do not depend on one another and
 * return nothing; each leaves its objects in the scene. The helpers at the top make the shared
 * pieces: a free camera, a square mesh, a skeleton and a text view. Tools are only set up here, so
 * jobs such as Convert or Show still have to be called.
 */
#include "tools/editor/EditorScenes.h"

#include <memory>
#include <string>

#include "battle/ZQAniObject.h"
#include "battle/ZQPoolManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/MeshFilter.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/Resources.h"
#include "engine/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "tools/editor/ParticleEdit.h"
#include "tools/editor/AddMeshCollider.h"
#include "tools/editor/ChangeScript.h"
#include "tools/editor/CircleGizmos.h"
#include "tools/editor/Convertname.h"
#include "tools/editor/CoordGizmos.h"
#include "tools/editor/EditCamera.h"
#include "tools/editor/FPSCount.h"
#include "tools/editor/MakeCombine.h"
#include "tools/editor/MakeMesh.h"
#include "tools/editor/SkillMake.h"
#include "tools/editor/Skilltool.h"
#include "tools/editor/SpiceTest.h"
#include "tools/editor/SpineTool.h"
#include "tools/editor/TakeCamera.h"
#include "tools/editor/Test1.h"
#include "tools/editor/Test2.h"
#include "tools/editor/UITest.h"
#include "tools/editor/ZQEditCamera.h"
#include "ui/ZQText.h"

using engine::GameObject;
using engine::Handle;

namespace tools::editor {
namespace {

// Without a parent the camera stands alone. The gizmo scenes pass their root, because the gizmos
// search for ZQEditCamera from there.
GameObject* MainCamera(GameObject* parent = nullptr) {
    auto* cam = GameObject::Create("Main Camera", parent);
    cam->tag("MainCamera");
    cam->AddComponent<engine::Camera>();
    cam->transform().position({0, 1, -10});
    cam->AddComponent<ZQEditCamera>();
    return cam;
}

std::shared_ptr<engine::Mesh> Quad(const std::string& name) {
    auto m = std::make_shared<engine::Mesh>();
    m->name = name;
    // A square of side 1 centred on the origin. Its two triangles share the diagonal from corner 0
    // to corner 2.
    m->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    m->triangles = {0, 1, 2, 0, 2, 3};
    return m;
}

// The look completes the resource path: "Hero" loads "Spine/Hero".
engine::spine::SkeletonAnimation* Skeleton(GameObject* obj, const std::string& look) {
    return engine::spine::SkeletonAnimation::AddToGameObject(
        obj, engine::Resources::Load<engine::spine::SkeletonDataAsset>("Spine/" + look));
}

// Returns the text component; callers add their tool to the same object through gameObject().
engine::Text* TextView(const char* name) { return GameObject::Create(name)->AddComponent<engine::Text>(); }

}  // namespace

// The gizmos find the free camera under their own root.
void BuildCircleGizmos() {
    auto* root = GameObject::Create("Editor");
    MainCamera(root);
    auto* obj = GameObject::Create("CircleGizmos", root);
    auto* gizmo = obj->AddComponent<CircleGizmos>();
    // the templates sit under a switched-off folder, themselves switched on
    auto* folder = GameObject::Create("Templates", obj);
    // Keeps the templates themselves out of the scene, while copies made under "Visible" need no
    // switching on of their own.
    folder->SetActive(false);
    auto* line = GameObject::Create("Ring", folder);
    // Start writes ring points around the local origin, so they must be local for the ring to move
    // with the gizmo.
    line->AddComponent<engine::LineRenderer>()->useWorldSpace = false;
    auto* pick = GameObject::Create("Pick", folder);
    // Neighbouring spheres sit 10 degrees apart on a radius of 2, about 0.35 from centre to
    // centre. At 0.4 across they overlap and leave no gap in the ring.
    pick->AddComponent<engine::SphereCollider>()->radius(0.2f);
    pick->layer(engine::LayerNameToLayer("Gizmos"));
    // The handles have to be set before Start runs, since Start builds the rings from them.
    gizmo->m_kPrfab = Handle<GameObject>(line);
    gizmo->m_Sphere = Handle<GameObject>(pick);
    gizmo->m_visible = Handle<GameObject>(GameObject::Create("Visible", obj));
    // Stands outside the "Editor" root and is not bound yet; Show has to be called with it.
    GameObject::Create("Target");
}

void BuildCoordGizmos() {
    auto* root = GameObject::Create("Editor");
    MainCamera(root);
    auto* obj = GameObject::Create("CoordGizmos", root);
    auto* gizmo = obj->AddComponent<CoordGizmos>();
    auto* visible = GameObject::Create("Visible", obj);
    const struct {
        const char* name;
        // The names are the ones CoordGizmos::Update compares to choose the axis.
        engine::Vector3 at;
    } handles[] = {{"PosX", {1, 0, 0}}, {"PosY", {0, 1, 0}}, {"PosZ", {0, 0, 1}}};
    for (const auto& h : handles) {
        auto* handle = GameObject::Create(h.name, visible);
        handle->transform().localPosition(h.at);
        // Each box reaches from 0.85 to 1.15 along its own axis, so the three do not overlap.
        handle->AddComponent<engine::BoxCollider>()->size({0.3f, 0.3f, 0.3f});
        handle->layer(engine::LayerNameToLayer("Gizmos"));
    }
    gizmo->m_visible = Handle<GameObject>(visible);
    GameObject::Create("Target");
}

void BuildZQEditCamera() { MainCamera(); }

// Does not use MainCamera, which would add the free camera ZQEditCamera; this one carries only the
// marker.
void BuildEditCamera() {
    auto* cam = GameObject::Create("Main Camera");
    cam->tag("MainCamera");
    cam->AddComponent<engine::Camera>();
    cam->AddComponent<EditCamera>();
}

void BuildChangeScript() {
    auto* root = GameObject::Create("Canvas");
    root->AddComponent<ChangeScript>();
    // Holds a whole number and a repeated text, the two cases FindText filters out of its list.
    const char* texts[] = {"확인", "취소", "123", "확인"};
    for (const char* t : texts) {
        auto* view = GameObject::Create("Label", root)->AddComponent<ZQText>();
        view->m_kTextType = ZQText::TEXTTYPE::TRANSTEXT;
        view->text(t);
    }
    // A raw image under the exact name ChangeRawImage looks for.
    GameObject::Create("ITEM", root)->AddComponent<engine::RawImage>();
}

void BuildConvertname() {
    auto* root = GameObject::Create("A_A");
    auto* tool = root->AddComponent<Convertname>();
    // "A_A" holds the text twice to show that the last one is replaced: it becomes "A_B", and the
    // child "A_Child" becomes "B_Child".
    tool->m_szName1 = "A";
    tool->m_szName2 = "B";
    GameObject::Create("A_Child", root);
}

void BuildMakeCombine() {
    auto* root = GameObject::Create("MakeCombine");
    auto* tool = root->AddComponent<MakeCombine>();
    for (int i = 0; i < 2; ++i) {
        auto* part = GameObject::Create("Part" + std::to_string(i), root);
        // The parts stand at x = 0 and x = 2. Being 1 wide, they leave a gap of 1 and stay
        // distinguishable once combined.
        part->transform().localPosition({static_cast<float>(i) * 2, 0, 0});
        part->AddComponent<engine::MeshFilter>()->sharedMesh(Quad("Quad" + std::to_string(i)));
    }
    // The filter for the result is on an object outside the root, so it is not one of the parts.
    tool->m_Mesh = Handle<engine::MeshFilter>(GameObject::Create("Combined")->AddComponent<engine::MeshFilter>());
}

void BuildMakeMesh() { GameObject::Create("MakeMesh")->AddComponent<MakeMesh>(); }

void BuildAddMeshCollider() {
    auto* root = GameObject::Create("AddMeshCollider");
    root->AddComponent<AddMeshCollider>();
    GameObject::Create("Floor", root)->AddComponent<engine::MeshFilter>()->sharedMesh(Quad("Floor"));
}

void BuildParticleEdit() {
    auto* root = GameObject::Create("Effect");
    root->AddComponent<ParticleEdit>();
    GameObject::Create("Sparks", root)->AddComponent<engine::ParticleSystem>();
    GameObject::Create("Smoke", root)->AddComponent<engine::ParticleSystem>();
}

void BuildFPSCount() {
    auto* view = TextView("FPS");
    view->gameObject()->AddComponent<FPSCount>();
}

void BuildTakeCamera() { GameObject::Create("TakeCamera")->AddComponent<TakeCamera>(); }

void BuildSkilltool() {
    // the pool manager takes effects back when their lifetime ends
    GameObject::Create("ZQPoolManager")->AddComponent<ZQPoolManager>();
    auto* dir = GameObject::Create("Effects");
    // The tool is given only the parent folder, so the effects have to be its children.
    for (int i = 0; i < 3; ++i) GameObject::Create("Effect" + std::to_string(i), dir)->AddComponent<engine::ParticleSystem>();
    GameObject::Create("Skilltool")->AddComponent<Skilltool>()->m_gDir = Handle<GameObject>(dir);
}

void BuildSpiceTest() {
    auto* obj = GameObject::Create("SpiceTest");
    auto* skel = Skeleton(obj, "Hero");
    auto* tool = obj->AddComponent<SpiceTest>();
    // The skeleton is on the tool's own object here, while BuildSpineTool puts it on a child.
    tool->skeleton = Handle<engine::spine::SkeletonAnimation>(skel);
    tool->AniClip = {"run", "attack01", "attack02", "hit", "die", "skill01", "skill02"};
}

void BuildSpineTool() {
    auto* actor = GameObject::Create("Actor");
    auto* ani = actor->AddComponent<ZQAniObject>();
    // The skeleton goes on the child "Body", below the object that carries ZQAniObject; the tool's
    // handle points at the latter.
    Skeleton(GameObject::Create("Body", actor), "Hero");
    GameObject::Create("SpineTool")->AddComponent<SpineTool>()->m_gSpine = Handle<ZQAniObject>(ani);
}

void BuildTest1() {
    auto* view = TextView("Text");
    view->gameObject()->AddComponent<Test1>()->m_kText = Handle<engine::Text>(view);
}

void BuildTest2() {
    auto* view = TextView("Text");
    auto* tool = view->gameObject()->AddComponent<Test2>();
    tool->m_kText = Handle<engine::Text>(view);
    // The doubled backslash puts a backslash and the letter n into the string, not a line break.
    tool->m_str = "first\\nsecond";
}

void BuildUITest() { GameObject::Create("UITest")->AddComponent<UITest>(); }

void BuildSkillMake() {
    auto* root = GameObject::Create("SkillMake");
    root->AddComponent<SkillMake>();
    // Three plain children, "Skill0" to "Skill2", below the object with the tool.
    for (int i = 0; i < 3; ++i) GameObject::Create("Skill" + std::to_string(i), root);
}

}  // namespace tools::editor
