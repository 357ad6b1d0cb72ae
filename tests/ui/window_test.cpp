// The window machinery on small view trees: the order of a window's steps
// on open and close, the shown view, the list and value refresh, the slide
// clip, routines and delayed calls on close, the popup backgrounds, the
// registry and the save on close.
#include <gtest/gtest.h>

#include "data/ZQGlobal.h"
#include "data/ZQInvenManager.h"
#include "data/ZQResourceManager.h"
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "screens/quest/TutoQuestDlg.h"
#include "tests/support/GameFixture.h"
#include "tests/support/NetFixture.h"
#include "tests/ui/WindowProbes.h"
#include "ui/MainUI.h"
#include "ui/PopupUI.h"
#include "ui/ViewTree.h"

using namespace engine;
using namespace wintest;
using Steps_t = std::vector<std::string>;

namespace {

class WindowTest : public zqtest::GameFixture {
protected:
    // Steps() is one log shared by the probes, so it is emptied here; the exact comparisons below
    // would otherwise see entries left by an earlier test.
    void SetUp() override {
        GameFixture::SetUp();
        Steps().clear();
        canvas = CreateUIObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    GameObject* canvas = nullptr;
};

// The path must exist, since the result of Find is used unchecked. Inactive children are found
// too, which the checks on hidden views rely on.
GameObject* Child(GameObject* g, const char* path) { return g->transform().Find(path)->gameObject(); }

// Counts over the whole play log by exact clip name, so a test compares running totals, not the
// plays since its last check.
int Plays(const std::string& clip) {
    int n = 0;
    for (const auto& p : Audio::Plays()) n += p.clip == clip ? 1 : 0;
    return n;
}

}  // namespace

TEST_F(WindowTest, OpenAndCloseRunTheirStepsInOrder) {
    // Selected before the window opens, so that closing can be seen to put the earlier selection
    // back.
    auto* before = MakeWith<ProbeList>(canvas, "Before");
    ScrollListUI::g_kSelectScrol = before;
    ProbeWindow* w = MakeWindow(canvas, "Probe", [](GameObject& root, ProbeWindow& win) {
        GameObject* view = root.transform().Find("View0")->gameObject();
        win.m_gScrollList = CreateUIObject("List", view)->AddComponent<ProbeList>();
        CreateUIObject("Value", view)->AddComponent<ProbeValue>();
        CreateUIObject("Show", view)->AddComponent<ProbeShow>();
        // An inactive value beside the active one: the open below logs "value:Value" but no
        // "value:Hidden", so the refresh passes over inactive objects.
        GameObject* hidden = CreateUIObject("Hidden", view);
        hidden->AddComponent<ProbeValue>();
        hidden->SetActive(false);
    });
    GameObject* root = w->gameObject();
    EXPECT_FALSE(Child(root, "View0")->activeSelf()) << "views are hidden when the window wakes";
    EXPECT_EQ(ProbeWindow::Instance(), w);
    w->CloseFuction = [] { Steps().push_back("closed"); };

    w->Open();
    // The hooks run before the view is shown, and the window's own UpdateData comes before its
    // list, values and show parts, which can then rely on what it prepared.
    EXPECT_EQ(Steps(), (Steps_t{"_Open", "OnOpen", "SetShow(1)", "UpdateData", "list.UpdateData(select)", "value:Value",
                                "show:Show"}));
    EXPECT_TRUE(w->IsShow());
    EXPECT_TRUE(Child(root, "View0")->activeSelf());
    EXPECT_FALSE(Child(root, "View1")->activeSelf());
    ProbeList* list = static_cast<ProbeList*>(w->m_gScrollList.Get());
    // The list was created as "List"; opening gives its object the window's name.
    EXPECT_EQ(list->gameObject()->name(), "Probe");
    EXPECT_EQ(ScrollListUI::g_kSelectScrol.Get(), list);
    EXPECT_EQ(list->m_kParentUI.Get(), w);
    EXPECT_EQ(BaseUI::m_gWindow.Get(), w);

    Steps().clear();
    w->Open();
    EXPECT_TRUE(Steps().empty()) << "a shown window does not open twice";

    w->Close();
    // CloseFuction runs last, once the window already counts as hidden.
    EXPECT_EQ(Steps(), (Steps_t{"BaseClose", "_Close", "SetShow(0)", "closed"}));
    EXPECT_FALSE(w->IsShow());
    EXPECT_FALSE(Child(root, "View0")->activeSelf());
    EXPECT_EQ(ScrollListUI::g_kSelectScrol.Get(), before);

    // the callback was one-shot; the other view opens by m_nSelectMode
    Steps().clear();
    // Closing a window that is already closed still runs its steps; only "closed" is absent,
    // because the first close used up the callback.
    w->Close();
    EXPECT_EQ(Steps(), (Steps_t{"BaseClose", "_Close", "SetShow(0)"}));
    w->m_nSelectMode = 1;
    w->Open();
    EXPECT_FALSE(Child(root, "View0")->activeSelf());
    EXPECT_TRUE(Child(root, "View1")->activeSelf());
}

TEST_F(WindowTest, AWindowWithoutItsViewOrWithItsObjectOffOnlyMarksItselfShown) {
    ProbeWindow* w = MakeWindow(canvas, "Probe");
    // The probe has View0 and View1, so mode 2 selects a view that does not exist. The hooks and
    // SetShow(1) still run before the refusal, but UpdateData does not.
    w->m_nSelectMode = 2;
    w->Open();
    EXPECT_FALSE(w->IsShow()) << "refused: it can open once it has the view";
    EXPECT_TRUE(Log::Contains("no view 2"));
    EXPECT_EQ(Steps(), (Steps_t{"_Open", "OnOpen", "SetShow(1)"}));
    // No Close is needed between the two opens: the refused one left the window unmarked, so this
    // one is not taken for a repeat.
    w->m_nSelectMode = 0;
    w->Open();
    EXPECT_TRUE(w->IsShow());
    w->Close();

    Steps().clear();
    // With its object off, the window takes the shown mark without running a step or showing a
    // view. Turning the object on does not make up for that; a Close has to drop the mark before
    // Open works again.
    w->gameObject()->SetActive(false);
    w->Open();
    EXPECT_TRUE(w->IsShow());
    EXPECT_TRUE(Steps().empty());
    w->gameObject()->SetActive(true);
    w->Open();
    EXPECT_TRUE(Steps().empty()) << "still marked shown until it closes";
    w->Close();
    w->Open();
    EXPECT_TRUE(Child(w->gameObject(), "View0")->activeSelf());
}

TEST_F(WindowTest, TheSlideNeedsTheUIRootAndTheTutorialBarAndIsFollowedByTheRefresh) {
    ProbeWindow* w = MakeWindow(canvas, "Probe", [](GameObject&, ProbeWindow& win) {
        win.m_ShowType = ProbeWindow::SHOWTYPE::UPDOWN;
    });
    auto* ui = MakeWith<MainUI>(nullptr, "MainUI", [](GameObject&, MainUI& m) {
        // The order matters, as the window picks clips by index: entry 2 slides it in on open and
        // entry 3 slides it out in ShowTypeClose1.
        const char* clips[] = {"Clips/Down", "Clips/Up", "Clips/UpUI", "Clips/DownUI"};
        for (int i = 0; i < 4; ++i) m.m_AniClip[static_cast<std::size_t>(i)] = Resources::Load<AnimationClip>(clips[i]);
    });
    ASSERT_NE(ui->m_AniClip[2], nullptr);

    // no tutorial bar: no slide, and no refresh either
    w->Open();
    // ShowType1 is entered but gives up before adding an Animation, and UpdateData, which follows
    // the slide, is skipped with it.
    EXPECT_EQ(Steps(), (Steps_t{"_Open", "OnOpen", "SetShow(1)", "ShowType1"}));
    EXPECT_EQ(w->GetComponent<Animation>(), nullptr);
    // Without this close the next Open would be ignored as a repeat.
    w->Close();

    GameObject::Create("TutoQuestDlg")->AddComponent<TutoQuestDlg>();
    Steps().clear();
    w->Open();
    EXPECT_EQ(Steps(), (Steps_t{"_Open", "OnOpen", "SetShow(1)", "ShowType1", "UpdateData"}));
    auto* anim = w->GetComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->IsPlaying("UpUI"));
    // Called directly, so the closing clip is checked without going through Close.
    w->ShowTypeClose1();
    EXPECT_TRUE(anim->IsPlaying("DownUI"));
}

TEST_F(WindowTest, CloseStopsTheWindowsRoutinesButItsDelayedCallsSurvive) {
    ProbeWindow* w = MakeWindow(canvas, "Probe");
    w->Open();
    w->StartCoroutine("ICount");
    w->Invoke("UpdateData", 1.0f);
    Runtime::Step(3);
    // Taken just before the close, so that any later tick of the routine shows up as a difference.
    const int ticks = w->ticks;
    EXPECT_GE(ticks, 3);
    w->Close();
    // Emptied after the close because opening logs UpdateData as well; what remains below can only
    // come from the delayed call.
    Steps().clear();
    // The steps have to carry game time past the 1 second delay, or the call would not be due yet.
    Runtime::Step(40);
    EXPECT_EQ(w->ticks, ticks);
    EXPECT_EQ(Steps(), (Steps_t{"UpdateData"})) << "the delayed call still ran";
}

TEST_F(WindowTest, ALayersBackgroundShowsWithItsFirstWindowAndHidesWithItsLast) {
    auto* res = MakeWith<ZQResourceManager>(nullptr, "Res");
    res->m_SoundEffect["UI_팝업열림"] = std::make_shared<AudioClip>(AudioClip{"UI_팝업열림", 0.4f});
    res->m_kSource = res->AddComponent<AudioSource>();
    ZQGlobal::g_bSoundOn = true;
    GameObject* layer = ViewTree::Create("PopupUI", canvas);
    ProbeWindow* a = MakeWindow(layer, "A");
    ProbeWindow* b = MakeWindow(layer, "B");
    ProbeWindow* outside = MakeWindow(canvas, "Outside");
    // The layer hides its background when it starts, which takes a step; until then the check
    // below would be too early.
    Runtime::Step();
    GameObject* bg = Child(layer, "Background");
    EXPECT_FALSE(bg->activeSelf()) << "hidden when the layer starts";

    outside->Open();
    EXPECT_FALSE(bg->activeSelf());
    EXPECT_EQ(Plays("UI_팝업열림"), 0);
    a->Open();
    EXPECT_TRUE(bg->activeSelf());
    EXPECT_EQ(BaseUI::m_gPopupUI.Get(), a);
    a->Open();
    b->Open();
    // One play for a, none for its repeated Open, one for b, and none for the window outside the
    // layer: 2 in total.
    EXPECT_EQ(Plays("UI_팝업열림"), 2) << "a second Open of a shown window plays nothing";
    // b is still open, so the background stays; closing the outside window does not count for the
    // layer either.
    a->Close();
    EXPECT_TRUE(bg->activeSelf());
    outside->Close();
    EXPECT_TRUE(bg->activeSelf());
    b->Close();
    EXPECT_FALSE(bg->activeSelf());
}

TEST_F(WindowTest, FindUIAnswersAfterCloseAndFindsTheNewWindowAfterAReload) {
    // The registry is static and outlives a test, so entries from earlier windows are dropped
    // first.
    BaseUI::g_UIList.clear();
    SceneManager::Register("Windows", [] {
        GameObject* c = CreateUIObject("Canvas");
        MakeWindow(c, "Relics", [](GameObject&, ProbeWindow& w) { w.m_nUINumber = BaseUI::UINUMBER::RELICE; });
        MakeWindow(c, "Plain");
    });
    Runtime::LoadSceneNow("Windows");
    ProbeWindow* first = FindObjectOfType<ProbeWindow>();
    ASSERT_EQ(first->gameObject()->name(), "Relics");
    EXPECT_EQ(BaseUI::FindUI(BaseUI::UINUMBER::RELICE), nullptr) << "registered on its first open";
    first->Open();
    first->Close();
    EXPECT_EQ(BaseUI::FindUI(BaseUI::UINUMBER::RELICE), first);
    EXPECT_EQ(BaseUI::FindUI(BaseUI::UINUMBER::NONE), nullptr);

    // This load takes effect during the next step, unlike LoadSceneNow above, and runs the builder
    // again for a new set of windows.
    SceneManager::LoadScene("Windows");
    Runtime::Step();
    ProbeWindow* second = FindObjectOfType<ProbeWindow>();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // The second window was never opened, yet it is found: the number registered by the first
    // one's open has to lead to the live window after a reload.
    EXPECT_EQ(BaseUI::FindUI(BaseUI::UINUMBER::RELICE), second);
}

namespace {
class WindowSaveTest : public zqtest::NetFixture {};
}  // namespace

TEST_F(WindowSaveTest, AWindowWithSaveDataSavesTheChangedRecordsWhenItCloses) {
    Boot();
    Connect();
    LoginAs("window-save");
    GiveItems(3);
    ProbeWindow* plain = MakeWindow(MainUI::Instance()->gameObject(), "Plain");
    ProbeWindow* saving = MakeWindow(MainUI::Instance()->gameObject(), "Saving",
                                     [](GameObject&, ProbeWindow& w) { w.m_SaveData = true; });
    // Changed before either window opens, so the plain window's close also has something it could
    // save, and sending no request is a real result.
    ZQInvenManager::Instance()->m_nInvenDB[1]->NCount(42);
    plain->Open();
    plain->Close();
    Runtime::Step(5);
    EXPECT_EQ(server->RequestCount("UpdateGameData"), 0u);
    saving->Open();
    saving->Close();
    ASSERT_TRUE(server->WaitForRequests("UpdateGameData", 1));
    // The record at index 1 of m_nInvenDB is entry 0 of the request, so a position in the request
    // is not an inventory index.
    EXPECT_EQ(Last("UpdateGameData").document->Get("inven")->At(0)->Get("NCount")->AsReal(), 42.0);
}
