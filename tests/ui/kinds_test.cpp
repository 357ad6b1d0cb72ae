// The window kinds: pages and their environments, panels of the game page,
// item-list dialogs, effect overlays and server-query windows.
#include <gtest/gtest.h>

#include "battle/GamePlay.h"
#include "data/ZQGlobal.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "screens/inven/InvenListUI.h"
#include "tests/support/GameFixture.h"
#include "tests/ui/WindowProbes.h"
#include "ui/DBWindow.h"
#include "ui/EffectUIDlg.h"
#include "ui/InvenListDlg.h"
#include "ui/PageUI.h"
#include "ui/SubWindow.h"

using namespace engine;
using namespace wintest;

namespace {

// Like the four classes after it, it adds nothing to its base: the class passes itself to the kind
// template, so the tests exercise the template's own behaviour.
class TestPage : public PageUI<TestPage> {
    ENGINE_COMPONENT(TestPage, PageUI<TestPage>)
};
class TestPanel : public SubWindow<TestPanel> {
    ENGINE_COMPONENT(TestPanel, SubWindow<TestPanel>)
};
class TestListDlg : public InvenListDlg<TestListDlg> {
    ENGINE_COMPONENT(TestListDlg, InvenListDlg<TestListDlg>)
};
class TestEffect : public EffectUIDlg<TestEffect> {
    ENGINE_COMPONENT(TestEffect, EffectUIDlg<TestEffect>)
};
class TestDB : public DBWindow<TestDB> {
    ENGINE_COMPONENT(TestDB, DBWindow<TestDB>)
};
ENGINE_NO_METHODS(TestPage)
ENGINE_NO_METHODS(TestPanel)
ENGINE_NO_METHODS(TestListDlg)
ENGINE_NO_METHODS(TestEffect)
ENGINE_NO_METHODS(TestDB)

class KindsTest : public zqtest::GameFixture {
protected:
    // The step list is emptied here because some tests compare it with an exact list, or expect it
    // to be empty.
    void SetUp() override {
        GameFixture::SetUp();
        Steps().clear();
        canvas = CreateUIObject("Canvas");
    }
    GameObject* canvas = nullptr;
};

// Builds a window whose first view is always a child called "View". The view is added before setup
// runs, so setup may find it by name, and further views go behind m_visible[0]. An empty setup is
// skipped.
template <class W>
W* Window(GameObject* parent, const std::string& name, const std::function<void(GameObject&, W&)>& setup = {}) {
    return MakeWith<W>(parent, name, [&](GameObject& root, W& w) {
        w.m_visible.emplace_back(CreateUIObject("View", &root));
        if (setup) setup(root, w);
    });
}

// Item(3) passes 2 and 3 as the last two arguments of Init. The tests compare the shared pointers,
// so two calls with the same id would still count as different items.
std::shared_ptr<ZQStruct::SLOTITEM> Item(int id) {
    auto rec = std::make_shared<ZQStruct::SLOTITEM>();
    rec->Init(0, 0, id - 1, id);
    return rec;
}

}  // namespace

TEST_F(KindsTest, APageLeavesOnlyItsOwnEnvironmentOnAndMakesItsSkyTheScenes) {
    GameObject* envs = GameObject::Create("Environments");
    GameObject* other = GameObject::Create("Other", envs);
    auto skyA = std::make_shared<Material>("SkyA");
    auto skyB = std::make_shared<Material>("SkyB");
    auto page = [&](const char* name, const char* env, std::shared_ptr<Material> sky) {
        GameObject* e = GameObject::Create(env, envs);
        // Each environment starts off, so finding it on after Open() proves that Open() switched
        // it on. "Other" starts on and proves the opposite.
        e->SetActive(false);
        return Window<TestPage>(canvas, name, [&](GameObject&, TestPage& p) {
            p.m_gEnvironment = e;
            p.m_kSkyMat = sky;
        });
    };
    TestPage* a = page("PageA", "EnvA", skyA);
    TestPage* b = page("PageB", "EnvB", skyB);
    a->Open();
    EXPECT_TRUE(a->m_gEnvironment->activeSelf());
    EXPECT_FALSE(other->activeSelf());
    EXPECT_EQ(RenderSettings::skybox(), skyA);
    b->Open();
    EXPECT_FALSE(a->m_gEnvironment->activeSelf());
    EXPECT_TRUE(b->m_gEnvironment->activeSelf());
    EXPECT_EQ(RenderSettings::skybox(), skyB);

    // the tint routine blends over 14 s and then holds the end colour
    b->StartCoroutine(b->IEnvRun());
    // At 30 steps a second, 211 steps are just over 7 s, half of the 14 s blend, hence a red value
    // near 0.25 with some tolerance.
    Runtime::Step(7 * 30 + 1);
    EXPECT_NEAR(skyB->GetColor("_Tint").r, 0.25f, 0.01f);
    EXPECT_EQ(skyB->GetColor("_Tint"), skyB->GetColor("_Color"));
    // Brings the total to 451 steps, about 15 s and so past the end of the blend, which is why the
    // colour can be compared exactly.
    Runtime::Step(8 * 30);
    EXPECT_EQ(skyB->GetColor("_Tint"), b->m_End);
    // The skybox is global render state, so it is cleared rather than left pointing at this test's
    // material.
    RenderSettings::skybox(nullptr);
}

TEST_F(KindsTest, APanelOpensItselfWhenItComesOnDuringPlayWithTheGamePageShown) {
    auto* page = MakeWith<GamePlay>(canvas, "GamePlay");
    // Each of the first two cases lacks one condition; only the third, with both met, may open the
    // panel.
    struct Case {
        bool started, pageShown, opens;
    } cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "started " << c.started << ", page shown " << c.pageShown);
        ZQGlobal::g_bGameStart = c.started;
        page->m_bShow(c.pageShown);
        // The root is switched off during setup, so that the SetActive(true) below is the moment
        // the panel comes on, after both flags are set.
        TestPanel* panel = Window<TestPanel>(canvas, "Panel", [](GameObject& root, TestPanel&) { root.SetActive(false); });
        EXPECT_TRUE(panel->m_visible[0]->activeSelf()) << "a panel's wake-up leaves its views alone";
        EXPECT_EQ(TestPanel::Instance(), nullptr);
        panel->gameObject()->SetActive(true);
        EXPECT_EQ(panel->IsShow(), c.opens);
        // The next pass expects Instance() to be null again before its own panel comes on.
        Destroy(panel->gameObject());
    }
}

TEST_F(KindsTest, AnItemListDialogListsItsItemAndWhatItsAddFunctionAdds) {
    TestListDlg* dlg = Window<TestListDlg>(canvas, "ListDlg", [](GameObject& root, TestListDlg&) {
        // The list sits under "View" rather than directly under the root, so the dialog has to
        // search deeper than its own children, and through inactive objects.
        CreateUIObject("Items", root.transform().Find("View")->gameObject())->AddComponent<InvenListUI>();
    });
    auto first = Item(3), a = Item(5), b = Item(6);
    dlg->Show(first);
    ASSERT_NE(dlg->m_kInvenList, nullptr) << "found below the hidden view";
    EXPECT_EQ(dlg->m_kInvenList->m_kList, (std::vector<std::shared_ptr<ZQStruct::SLOTITEM>>{first}));
    dlg->Close();
    // Showing with a function keeps the item from the earlier Show(first), even across Close(),
    // and appends what the function adds: first, then a and b. The selected item stays first.
    dlg->Show([&] {
        dlg->AddItem(a);
        dlg->AddItem(b);
    });
    EXPECT_EQ(dlg->m_kInvenList->m_kList, (std::vector<std::shared_ptr<ZQStruct::SLOTITEM>>{first, a, b}));
    EXPECT_EQ(dlg->GetSelectItem(), first);

    // without a list below it the dialog says so and lists nothing
    TestListDlg* bare = Window<TestListDlg>(canvas, "Bare");
    bare->Show(first);
    EXPECT_TRUE(Log::Contains("no item list below the window"));
    EXPECT_TRUE(bare->IsShow());
}

TEST_F(KindsTest, AnEffectOverlayShowsAndHidesAllItsViewsWithoutARebuild) {
    TestEffect* fx = Window<TestEffect>(canvas, "Effect", [](GameObject& root, TestEffect& w) {
        w.m_visible.emplace_back(CreateUIObject("Second", &root));
        // An empty entry among the views must be passed over by both Open() and Close().
        w.m_visible.emplace_back(nullptr);
        // The probe list would record a step if the overlay rebuilt it, so the empty step list
        // after Open() shows that no rebuild took place.
        w.m_gScrollList = CreateUIObject("List", &root)->AddComponent<ProbeList>();
    });
    fx->Open();
    EXPECT_TRUE(fx->m_visible[0]->activeSelf());
    EXPECT_TRUE(fx->m_visible[1]->activeSelf());
    EXPECT_TRUE(Steps().empty());
    fx->Close();
    EXPECT_FALSE(fx->m_visible[0]->activeSelf());
    EXPECT_FALSE(fx->m_visible[1]->activeSelf());
}

TEST_F(KindsTest, AServerQueryWindowAsksItsListForAPageOfItsCollection) {
    TestDB* db = Window<TestDB>(canvas, "Mail", [](GameObject& root, TestDB& w) {
        w.m_gScrollList = CreateUIObject("List", &root)->AddComponent<ProbeList>();
    });
    ScrollListUI* list = db->m_gScrollList.Get();
    // With DBFile still empty the window logs a Korean message saying that DBFile does not exist,
    // and returns before it touches the list's parameters.
    db->UpdateData();
    EXPECT_TRUE(Log::Contains("DBFile이 존재하지 않습니다!"));
    EXPECT_TRUE(Steps().empty());
    EXPECT_EQ(list->m_szDBParam, "");

    db->DBFile = "Mail";
    db->Qury->Add("Use", 0);
    db->MaxCount = 20;
    db->Page = 2;
    db->UpdateData();
    EXPECT_EQ(list->m_Type, ScrollListUI::TYPE::DB);
    EXPECT_EQ(list->m_szValues, "dlgreceive");
    // The page number goes out as it is: page 2 with a limit of 20 gives "Start":2, not 40. Sort
    // and select are left out while they are unset.
    EXPECT_EQ(list->m_szDBParam, R"({"DBFile":"Mail","query":{"Use":0},"limit":20,"Start":2})");
    EXPECT_EQ(Steps(), (std::vector<std::string>{"list.UpdateData(select)"}));

    db->Sort->Add("Date", -1);
    db->Select = "Title";
    db->UpdateData();
    // The comparison is on text, so key order counts: Sort and select come between query and
    // limit. The query set earlier is still in force.
    EXPECT_EQ(list->m_szDBParam,
              R"({"DBFile":"Mail","query":{"Use":0},"Sort":{"Date":-1},"select":"Title","limit":20,"Start":2})");
}
