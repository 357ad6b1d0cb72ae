// The editor helpers that run headless: renaming, text collecting, mesh and
// particle adjusters, the frame counter and the clip, effect and text testers.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "battle/Pool_Lifetime.h"
#include "engine/DataFolder.h"
#include "engine/Camera.h"
#include "engine/DebugButtons.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshFilter.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "tests/support/GameFixture.h"
#include "tools/editor/ParticleEdit.h"
#include "tools/editor/AddMeshCollider.h"
#include "tools/editor/ChangeScript.h"
#include "tools/editor/Convertname.h"
#include "tools/ToolScenes.h"
#include "tools/editor/FPSCount.h"
#include "tools/editor/MakeCombine.h"
#include "tools/editor/SkillMake.h"
#include "tools/editor/Skilltool.h"
#include "tools/editor/SpiceTest.h"
#include "tools/editor/SpineTool.h"
#include "tools/editor/Test1.h"
#include "tools/editor/Test2.h"
#include "ui/ZQText.h"

using engine::GameObject;

namespace {

// Exercises the editor helpers without an editor window. Simple tools are tested on object trees
// built by hand, the others in their registered scene. Load opens such a scene and Press triggers
// a debug button by its label; both then run one frame, so the tool has reacted before the test
// looks. Results are read from the objects, the log or the data folder. Timed checks count frames
// of a thirtieth of a second.
class EditorTools : public zqtest::GameFixture {
protected:
    static void Load(const std::string& name) {
        tools::RegisterToolScenes();
        engine::Runtime::LoadSceneNow(name);
        engine::Runtime::Step();
    }
    static void Press(const std::string& label) {
        engine::DebugButtons::PressLabel(label);
        engine::Runtime::Step();
    }
};

TEST_F(EditorTools, ConvertnameReplacesTheLastOccurrenceDownTheTree) {
    // The tool's own object belongs to the tree and is renamed too. In "A_A" the last A alone
    // changes, which gives "A_new".
    auto* root = GameObject::Create("A_A");
    auto* tool = root->AddComponent<Convertname>();
    auto* child = GameObject::Create("xAyA", root);
    // This object sits two levels down and its name holds no capital A, so it must come through
    // unchanged.
    auto* other = GameObject::Create("none", child);
    tool->m_szName1 = "A";
    tool->m_szName2 = "new";
    tool->Convert();
    EXPECT_EQ(root->name(), "A_new");
    EXPECT_EQ(child->name(), "xAynew");
    EXPECT_EQ(other->name(), "none");

    // An empty search text matches nowhere in particular, so the tool has to refuse, log it and
    // leave the names as the first run made them.
    tool->m_szName1.clear();
    engine::Log::Clear();
    tool->Convert();
    EXPECT_EQ(root->name(), "A_new");
    EXPECT_TRUE(engine::Log::Contains("nothing renamed"));
}

TEST_F(EditorTools, FindTextWritesEachTranslatedTextOnceIntoTheDataFolder) {
    auto* root = GameObject::Create("Canvas");
    auto* tool = root->AddComponent<ChangeScript>();
    // Builds one text object under the given parent. The type and the value are what decide
    // whether FindText collects it.
    auto text = [&](const char* name, const char* value, ZQText::TEXTTYPE type, GameObject* parent) {
        auto* t = GameObject::Create(name, parent)->AddComponent<ZQText>();
        t->m_kTextType = type;
        t->text(value);
        return t;
    };
    text("OK", "확인", ZQText::TEXTTYPE::TRANSTEXT, root);
    // Digits alone need no translation, so this entry is skipped although its type asks for one.
    // The next one is skipped for its NORMAL type although its text is Korean.
    text("Num", "123", ZQText::TEXTTYPE::TRANSTEXT, root);
    text("Plain", "숫자", ZQText::TEXTTYPE::NORMAL, root);
    auto* hidden = GameObject::Create("Hidden", root);
    text("Cancel", "취소", ZQText::TEXTTYPE::TRANSTEXT, hidden);
    // This repeats the text of the first object, so the file must not get a second line for it.
    text("OK2", "확인", ZQText::TEXTTYPE::TRANSTEXT, hidden);
    // Switched off after its children exist: the search has to go into inactive branches, or 취소
    // would be lost.
    hidden->SetActive(false);
    engine::Log::Clear();
    tool->FindText();
    EXPECT_TRUE(engine::Log::Contains("확인  : Canvas/OK"));
    EXPECT_TRUE(engine::Log::Contains("취소  : Canvas/Hidden/Cancel"));
    EXPECT_FALSE(engine::Log::Contains("123  :"));
    // Binary mode keeps the line ends as they were written, so the comparison below is byte for
    // byte.
    std::ifstream in(engine::DataFolder::Root() / "NewLocaltext.txt", std::ios::binary);
    ASSERT_TRUE(in.good());
    std::stringstream s;
    s << in.rdbuf();
    // Two lines remain of five texts, in the order the tree is walked: one is digits, one is
    // NORMAL and one is a duplicate.
    EXPECT_EQ(s.str(), "확인\n취소\n");
}

TEST_F(EditorTools, ChangeRawImageSwapsOnlyItemObjects) {
    auto* root = GameObject::Create("Canvas");
    auto* tool = root->AddComponent<ChangeScript>();
    // Item lies two levels below the tool's object, so the swap has to search the whole subtree.
    // Icon is a direct child with the same component and must keep it.
    auto* item = GameObject::Create("Item", GameObject::Create("Row", root));
    item->AddComponent<engine::RawImage>();
    auto* other = GameObject::Create("Icon", root);
    other->AddComponent<engine::RawImage>();
    tool->ChangeRawImage();
    EXPECT_EQ(item->GetComponent<engine::RawImage>(), nullptr);
    EXPECT_NE(item->GetComponent<engine::Image>(), nullptr);
    EXPECT_NE(other->GetComponent<engine::RawImage>(), nullptr);
}

TEST_F(EditorTools, FPSCountShowsTwiceThePhysicsStepsOfAHalfSecond) {
    auto* obj = GameObject::Create("FPS");
    auto* text = obj->AddComponent<engine::Text>();
    auto* fps = obj->AddComponent<FPSCount>();
    engine::Runtime::Step(60);  // a couple of whole periods of 0.02 s steps
    // Half a second holds 25 physics steps of 0.02 s, and doubled that is 50. Sixty frames last 2
    // s, so several half-second periods have been counted by now.
    EXPECT_EQ(fps->m_CurrentFps, 50);
    EXPECT_EQ(text->text(), "50 FPS");
}

TEST_F(EditorTools, MakeCombineBakesThePartsWhereTheyStand) {
    Load("MakeCombine");
    auto* tool = engine::FindObjectOfType<MakeCombine>();
    ASSERT_NE(tool, nullptr);
    // a switched-off part is left out
    auto* off = GameObject::Create("Off", tool->gameObject());
    // The switched-off part gets its own copy of the first part's mesh. If the bake took it in,
    // there would be 12 vertices below and not 8.
    off->AddComponent<engine::MeshFilter>()->sharedMesh(std::make_shared<engine::Mesh>(*tool->gameObject()->transform().GetChild(0)->gameObject()->GetComponent<engine::MeshFilter>()->sharedMesh()));
    off->SetActive(false);
    // The root is scaled before the bake, so the vertices must come out where the parts stand in
    // the world and not in their own local space.
    tool->gameObject()->transform().localScale({2, 2, 2});
    tool->Run();
    const auto& mesh = tool->m_Mesh->sharedMesh();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->indexFormat, engine::IndexFormat::UInt32);
    ASSERT_EQ(mesh->vertices.size(), 8u);
    // The second part's indices are moved up by the 4 vertices of the first: its 0, 1, 2 becomes
    // 4, 5, 6. Without that shift both parts would draw the first one's corners.
    EXPECT_EQ(mesh->triangles, (std::vector<int>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    // the second part stands 2 along x, scaled by the root's 2
    EXPECT_FLOAT_EQ(mesh->vertices[4].x, 4 - 1);
    // The corner at -0.5 doubles to -1 under the root's scale. The x above follows the same way:
    // 2·2 for the place, minus 1 for the corner.
    EXPECT_FLOAT_EQ(mesh->vertices[0].y, -1);
}

TEST_F(EditorTools, AddMeshColliderMakesMeshesHittableOnDetect) {
    Load("AddMeshCollider");
    auto* tool = engine::FindObjectOfType<AddMeshCollider>();
    ASSERT_NE(tool, nullptr);
    tool->Run();
    auto* floor = tool->gameObject()->transform().Find("Floor")->gameObject();
    ASSERT_NE(floor->GetComponent<engine::MeshCollider>(), nullptr);
    EXPECT_EQ(floor->layer(), engine::LayerNameToLayer("Detect"));
    engine::RaycastHit hit;
    // The ray starts at z -5 and looks along +z, so a distance of 5 puts the hit on the floor's
    // plane at z 0.
    ASSERT_TRUE(engine::Physics::Raycast({{0.2f, 0.1f, -5}, {0, 0, 1}}, hit, 100,
                                         engine::LayerMask::GetMask({"Detect"})));
    EXPECT_EQ(hit.collider->gameObject(), floor);
    EXPECT_FLOAT_EQ(hit.distance, 5);
    // The same ray with another layer in its mask finds nothing, which shows that the new layer
    // decides the hit and not the geometry alone.
    EXPECT_FALSE(engine::Physics::Raycast({{0.2f, 0.1f, -5}, {0, 0, 1}}, hit, 100, engine::LayerMask::GetMask({"UI"})));
}

TEST_F(EditorTools, ParticleEditAdjustsEverySystemInactiveOnesIncluded) {
    auto* root = GameObject::Create("Effect");
    auto* edit = root->AddComponent<ParticleEdit>();
    auto* a = GameObject::Create("A", root)->AddComponent<engine::ParticleSystem>();
    auto* hidden = GameObject::Create("Hidden", root);
    auto* b = hidden->AddComponent<engine::ParticleSystem>();
    // Switched off once the system is attached. Its values must change like those of the active
    // one.
    hidden->SetActive(false);
    // A start speed between two constants: both ends have to be scaled, not just one.
    a->main().startSpeed(engine::MinMaxCurve(2, 4));
    a->velocityOverLifetime().speedModifier(3);
    a->main().simulationSpeed(1.5f);
    edit->scaleFactor = 2;
    // One call multiplies three values by scaleFactor: start speed 2 to 4 becomes 4 to 8, the
    // velocity modifier 3 becomes 6 and the simulation speed 1.5 becomes 3.
    edit->ParticleSpeedChange();
    EXPECT_EQ(a->main().startSpeed(), engine::MinMaxCurve(4, 8));
    EXPECT_EQ(a->velocityOverLifetime().speedModifier().constant, 6);
    EXPECT_FLOAT_EQ(a->main().simulationSpeed(), 3);
    EXPECT_EQ(b->main().startSpeed().constant, 10);  // 5 by default

    // scaleFactor is still 2 for the size change that follows. The other two factors replace the
    // old value and do not multiply it: the modifier goes from 6 to 0.25, not to 1.5, and the
    // simulation speed from 3 to 0.5.
    edit->ModeChange();
    edit->ParticleScaleChange();
    edit->RotateFactor = 0.25f;
    edit->ParticleRotateSpeed();
    edit->SimulFactor = 0.5f;
    edit->ParticleSimulSpeed();
    for (auto* ps : {a, b}) {
        EXPECT_EQ(ps->main().scalingMode(), engine::ParticleSystemScalingMode::Hierarchy);
        EXPECT_EQ(ps->transform().localScale(), (engine::Vector3{2, 2, 2}));
        EXPECT_EQ(ps->velocityOverLifetime().speedModifier(), engine::MinMaxCurve(0.25f));
        EXPECT_FLOAT_EQ(ps->main().simulationSpeed(), 0.5f);
    }
}

TEST_F(EditorTools, TheTextTestersSetTheirTexts) {
    Load("Test1");
    auto* t1 = engine::FindObjectOfType<Test1>();
    ASSERT_NE(t1, nullptr);
    Press("click");
    EXPECT_EQ(t1->m_kText->text(), "가나다1");

    Load("Test2");
    auto* t2 = engine::FindObjectOfType<Test2>();
    ASSERT_NE(t2, nullptr);
    // In memory this is a backslash followed by a letter, as typed into a field. Backslash and n
    // turn into a line break, while the backslash before c has to stay.
    t2->m_str = "a\\nb\\n\\c";
    Press("click");
    EXPECT_EQ(t2->m_kText->text(), "a\nb\n\\c");
}

TEST_F(EditorTools, SkillMakeShowsAChildUntilTheNextHidingStep) {
    Load("SkillMake");
    auto* tool = engine::FindObjectOfType<SkillMake>();
    ASSERT_NE(tool, nullptr);
    // Button "1" belongs to the child at index 1, so the child and the label have to be kept in
    // step.
    auto* child = tool->gameObject()->transform().GetChild(1)->gameObject();
    EXPECT_FALSE(child->activeSelf());  // hidden by the first step
    // Half a second passes first, so the press falls between two hiding steps and the child is
    // seen switched on.
    engine::Runtime::Step(15);
    Press("1");
    EXPECT_TRUE(child->activeSelf());
    // Load, the wait, the press and these 50 frames add up to 67 frames, about 2.2 s, just past
    // the hiding step at 2 s.
    engine::Runtime::Step(50);  // the routine's step at 2 s hides it again
    EXPECT_FALSE(child->activeSelf());
}

TEST_F(EditorTools, SkilltoolStartsAChildsEffectFor2sAsOftenAsPressed) {
    Load("Skilltool");
    auto* tool = engine::FindObjectOfType<Skilltool>();
    ASSERT_NE(tool, nullptr);
    auto* effect = tool->m_gDir->transform().GetChild(1)->gameObject();
    EXPECT_FALSE(effect->activeSelf());
    // The lifetime component is already there before the first press; the press sets its 2 s.
    ASSERT_NE(effect->GetComponent<Pool_Lifetime>(), nullptr);
    Press("1");
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_FLOAT_EQ(effect->GetComponent<Pool_Lifetime>()->m_fLifetime, 2);
    // 62 frames are a little over 2 s, enough for the lifetime to run out.
    engine::Runtime::Step(62);
    EXPECT_FALSE(effect->activeSelf());
    // back in the pool it still has its button
    Press("1");
    EXPECT_TRUE(effect->activeSelf());
    // The effect must hang under the same parent again, because the tool's buttons stand for that
    // parent's children.
    EXPECT_EQ(effect->transform().parent(), &tool->m_gDir->transform());
}

TEST_F(EditorTools, TheClipTestersPlayWhatTheirButtonsName) {
    Load("SpiceTest");
    auto* spice = engine::FindObjectOfType<SpiceTest>();
    ASSERT_NE(spice, nullptr);
    Press("Attack1");
    auto* skel = spice->skeleton.Get();
    EXPECT_EQ(skel->state()->GetCurrent(0)->Animation()->Name(), "attack01");
    // The attack is played once and not looped, which lets the run clip take over by itself. The
    // 40 frames below, about 1.3 s, are enough for that even at 0.8 speed.
    EXPECT_FALSE(skel->loop());
    EXPECT_FLOAT_EQ(skel->timeScale(), 0.8f);
    EXPECT_EQ(spice->CurrentAnimation, "attack01");
    engine::Runtime::Step(40);
    EXPECT_EQ(skel->state()->GetCurrent(0)->Animation()->Name(), "run");

    Load("SpineTool");
    auto* tool = engine::FindObjectOfType<SpineTool>();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->m_gSpine->gameObject()->name(), "skin1");
    Press("hit");
    // The clip is read from the skeleton itself and not from a field of the tool, so the press
    // must have reached the animation.
    EXPECT_EQ(zqtest::WornBy(*tool->m_gSpine.Get()).clip, "hit");
}

TEST_F(EditorTools, EveryToolSceneBootsAndRunsQuietly) {
    const char* names[] = {"AniTool",      "SpineAniTool", "GraphTest",    "GraphWork",       "GrapthTest2",
                           "CircleGizmos", "CoordGizmos",  "ZQEditCamera", "EditCamera",      "ChangeScript",
                           "Convertname",  "MakeCombine",  "MakeMesh",     "AddMeshCollider", "ParticleEdit",
                           "FPSCount",     "TakeCamera",   "Skilltool",    "SpiceTest",       "SpineTool",
                           "Test1",        "Test2",        "UITest",       "SkillMake"};
    for (const char* name : names) {
        // Cleared before the load and for each scene, so an error raised while loading counts too
        // and is blamed on the right name.
        engine::Log::Clear();
        Load(name);
        // A load that did not take effect would leave the previous scene active, and the quiet run
        // would then prove nothing about this one.
        EXPECT_EQ(engine::SceneManager::ActiveScene(), name);
        engine::Runtime::Step(90);
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0) << name;
    }
}

}  // namespace
