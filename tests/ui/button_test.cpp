// The button: click on release within 10 units of the press, hold to
// repeat, tab groups and toggles, the press animation, fade and sound, the
// disabled look and message, and the tutorial lock with its finger guide.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "battle/ZQDoActionManager.h"
#include "data/SLOTITEM.h"
#include "data/ZQGlobal.h"
#include "data/ZQInvenManager.h"
#include "data/ZQResourceManager.h"
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TestInput.h"
#include "screens/idle/PowerSavingDlg.h"
#include "screens/quest/TutoQuestDlg.h"
#include "tests/support/GameFixture.h"
#include "ui/MainUI.h"
#include "ui/ViewTree.h"
#include "ui/ZQButton.h"
#include "ui/ZQImage.h"
#include "ui/ZQText.h"

using namespace engine;

namespace {

// Drives ZQButton with simulated presses and with direct calls, then reads back event counters,
// colours, active flags, sounds and log lines. Make() builds a tree as a template and instantiates
// it under the canvas; MakeButton() does so for a single button and hooks the fixture's counters
// to its events. Settings go in through the builder because the button records colours, picture
// and first state when it wakes. Press() and Release() hand events straight to the button, while
// the PointerDown tests go through the hit test. A frame is a thirtieth of a second, which turns
// the step counts into hold and fade times.
const Color kIcon{0.9f, 0.8f, 0.7f, 1};
const Color kLabel{1, 1, 0, 1};
// The look of a deselected or disabled button: this colour goes on its images and kGreyText on its
// label. The button's own picture is left untinted.
const Color kGrey{0.25f, 0.25f, 0.25f, 1};
const Color kGreyText{0.4f, 0.4f, 0.4f, 1};
// What the selected look gives the images back: the colour recorded for all
// of them when the button woke (m_kImagecolor), not what each had.
const Color kRecorded = Color::white();

// A button as the scenes make one: its own picture, an icon and a label.
ZQButton* AddButton(GameObject& parent, const std::string& name) {
    GameObject* g = ViewTree::Node(parent, name, 360, 140);
    g->AddComponent<ZQImage>();
    CreateUIObject("Icon", g)->AddComponent<Image>()->color(kIcon);
    ViewTree::Label(*g, "Label", name)->color(kLabel);
    return g->AddComponent<ZQButton>();
}

// Gives null when no node lies at the path, so a missing button can be asserted on. It works
// inside a builder as well as on the instantiated tree.
ZQButton* Find(GameObject* root, const std::string& path) {
    Transform* t = root->transform().Find(path);
    return t ? t->gameObject()->GetComponent<ZQButton>() : nullptr;
}
// Needs a direct child named Icon that carries an Image, and LabelColor likewise needs a Label;
// neither checks for a missing one.
Color IconColor(const ZQButton* b) { return b->transform().Find("Icon")->gameObject()->GetComponent<Image>()->color(); }
Color LabelColor(const ZQButton* b) { return b->transform().Find("Label")->gameObject()->GetComponent<Text>()->color(); }

// The list of plays adds up until Audio::Reset(), so a test resets it after its set-up and then
// compares totals.
int Plays(const std::string& clip) {
    int n = 0;
    for (const auto& p : Audio::Plays()) n += p.clip == clip ? 1 : 0;
    return n;
}

class ButtonTest : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // a press of an earlier test's engine is no press of this one
        EventSystem::Reset();
        canvas = CreateUIObject("Canvas");
        canvas->AddComponent<Canvas>();
    }

    // A tree built whole and then woken under the canvas, as a scene is.
    GameObject* Make(const std::string& name, const std::function<void(GameObject&)>& build) {
        auto tree = BuildTemplate(name, [&](GameObject& root) {
            // Stretches the panel over its parent, so the buttons are laid out within the area of
            // the canvas.
            RectTransform::Of(&root)->FillParent();
            build(root);
        });
        // The result is a copy of the template. A pointer taken inside the builder does not lead
        // to it, so tests look their objects up again by path.
        return Instantiate(*tree, canvas);
    }
    // One button, configured before it wakes; its runs counted in `runs`.
    ZQButton* MakeButton(const std::function<void(GameObject&, ZQButton&)>& setup = {}) {
        GameObject* root = Make("Panel", [&](GameObject& r) {
            ZQButton* b = AddButton(r, "Btn");
            if (setup) setup(*b->gameObject(), *b);
        });
        ZQButton* b = Find(root, "Btn");
        // Hooked to the instantiated button and not inside the builder, so just the button under
        // test adds to the counters.
        Count(b);
        return b;
    }
    // The counters belong to the fixture, not to the button: counting two buttons adds both into
    // the same numbers, which lets a test show that clicking one does not run the other.
    void Count(ZQButton* b) {
        b->ClickFunction.AddListener([this] { ++runs; });
        b->HideClickFunction.AddListener([this] { ++hides; });
        b->DownFunction.AddListener([this] { ++downs; });
        b->UpFunction.AddListener([this] { ++ups; });
    }

    // Sends the press to the button itself, with no hit test, at its screen point plus the offset.
    // The offset therefore changes the recorded position but not who receives the event.
    static void Press(ZQButton* b, Vector2 offset = {}) {
        EventSystem::PressOn(b->gameObject(), TestInput::ScreenPoint(b->gameObject()) + offset);
    }
    // The button gets this release even when the offset lies outside its 360 by 140 area, so the
    // distance rule can be tested by itself.
    static void Release(ZQButton* b, Vector2 offset = {}) {
        EventSystem::ReleaseOver(b->gameObject(), TestInput::ScreenPoint(b->gameObject()) + offset);
    }

    // Switches sound on and sets up the resource manager with an audio source. Tests that count
    // plays call it before the first press.
    static ZQResourceManager* Sounds() {
        ZQGlobal::g_bSoundOn = true;
        auto* g = GameObject::Create("ZQResourceManager");
        auto* res = g->AddComponent<ZQResourceManager>();
        res->m_kSource = Handle<AudioSource>(g->AddComponent<AudioSource>());
        res->Create();
        return res;
    }
    static MainUI* UIRoot() {
        auto* ui = GameObject::Create("MainUI")->AddComponent<MainUI>();
        // Slot 0 holds the clip for the press and slot 1 the one for the release.
        ui->m_AniClip[0] = Resources::Load<AnimationClip>("Clips/Down");
        ui->m_AniClip[1] = Resources::Load<AnimationClip>("Clips/Up");
        return ui;
    }
    // The tutorial running, its chain at `item` (306-311).
    TutoQuestDlg* Tutorial(int item) {
        auto* inven = GameObject::Create("ZQInvenManager")->AddComponent<ZQInvenManager>();
        // Records 1 to 310 stand at positions 0 to 309, so 310 is the last one; the lock test
        // later raises its level through GetItem(310).
        for (int id = 1; id <= 310; ++id) {
            auto rec = std::make_shared<ZQStruct::SLOTITEM>();
            rec->Init(0, 0, id - 1, id);
            inven->m_nInvenDB.push_back(rec);
        }
        auto* tuto = GameObject::Create("TutoQuestDlg")->AddComponent<TutoQuestDlg>();
        for (int id = 305; id <= 311; ++id) {
            auto rec = std::make_shared<ZQStruct::SLOTITEM>();
            rec->Init(0, 0, 0, id);
            tuto->m_List.push_back(rec);
        }
        // The list starts at id 305, so the position is the id minus 305: item 306 is position 1
        // and item 311 is position 6, the last.
        tuto->m_point = item - 305;
        EXPECT_TRUE(TutoQuestDlg::IsTuto());
        return tuto;
    }

    GameObject* canvas = nullptr;
    int runs = 0, hides = 0, downs = 0, ups = 0;
};

}  // namespace

// ---------------------------------------------------------------- click

TEST_F(ButtonTest, AReleaseClicksWithinTenUnitsOfItsPress) {
    struct Case {
        Vector2 offset;
        bool clicks;
    };
    // The limit itself is outside: {6, 8} is exactly 10 from the press and gives no click, while
    // {-6, 7.9} is about 9.92 and {7, 7} about 9.90, and both click. The diagonal pairs show that
    // the straight distance counts, not x and y separately.
    const Case cases[] = {
        {{0, 0}, true},    {{9, 0}, true},   {{0, -9.9f}, true}, {{7, 7}, true},   {{-6, 7.9f}, true},
        {{10, 0}, false},  {{0, 10}, false}, {{6, 8}, false},    {{-8, -6}, false}, {{200, 0}, false},
    };
    ZQButton* b = MakeButton([](GameObject&, ZQButton& btn) { btn.Upflag = true; });
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        runs = ups = 0;
        Press(b);
        EXPECT_EQ(runs, 0) << "nothing on the press";
        Release(b, c.offset);
        // The release event runs whatever the distance; just the click depends on it.
        EXPECT_EQ(ups, 1);
        EXPECT_EQ(runs, c.clicks ? 1 : 0);
    }

    // the distance counts from the press, wherever that was
    runs = ups = 0;
    // The release lies 45 units from the button's own point but 5 from the press, so it clicks.
    Press(b, {40, 0});
    Release(b, {45, 0});
    EXPECT_EQ(runs, 1);

    // through the hit test: a finger that slides 12 pixels over the button gives no click
    runs = ups = 0;
    const Vector2 at = TestInput::ScreenPoint(b->gameObject());
    // The topmost thing hit may be a child such as the label, so the handler is looked up from the
    // hit object and must turn out to be the button.
    ASSERT_EQ(EventSystem::GetEventHandler<IPointerDownHandler>(EventSystem::Raycast(at)), b->gameObject());
    TestInput::PointerDown(at);
    Runtime::Step();
    TestInput::PointerMove(at + Vector2{12, 0});
    Runtime::Step();
    // The button is 360 wide, so the finger is still over it and the release event arrives, yet 12
    // is past the limit of 10.
    TestInput::PointerUp(at + Vector2{12, 0});
    Runtime::Step();
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(runs, 0);
    TestInput::PointerDown(at);
    Runtime::Step();
    // About 3.6 from the press, so an ordinary small tremble of the finger still clicks.
    TestInput::PointerUp(at + Vector2{3, 2});
    Runtime::Step();
    EXPECT_EQ(runs, 1);
}

TEST_F(ButtonTest, WithoutUpflagThePressClicksAndTheReleaseDoesNotAgain) {
    ZQButton* b = MakeButton();
    int once = 0;
    b->CBClickFunction = [&] { ++once; };
    Press(b);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(once, 1);
    // The release still runs UpFunction, but the click was already spent on the press.
    Release(b);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(runs, 1);
    ASSERT_TRUE(TestInput::Click(b->gameObject()));
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(once, 1) << "the code callback is one-shot";

    // the public click runs the button with its lists
    GameObject* shown = CreateUIObject("Shown", canvas);
    GameObject* hidden = CreateUIObject("Hidden", canvas);
    // Set to the opposite of what the click should do, so that a list left unprocessed would show.
    shown->SetActive(false);
    b->m_gShow.emplace_back(shown);
    b->m_gHide.emplace_back(hidden);
    b->m_gHide.emplace_back(nullptr);  // a missing entry is skipped
    b->ClickPlay();
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
}

TEST_F(ButtonTest, HoldingRunsAtOnceThenAfterFourTenthsOfASecondOncePerFrame) {
    GameObject* hidden = nullptr;
    ZQButton* b = MakeButton([&](GameObject& g, ZQButton& btn) {
        btn.m_bPressflag = true;
        hidden = CreateUIObject("Hidden", &g);
        btn.m_gHide.emplace_back(hidden);
    });
    // The pointer set in the builder belongs to the template; from here on the instantiated child
    // is needed.
    hidden = b->transform().Find("Hidden")->gameObject();
    int once = 0;
    b->CBClickFunction = [&] { ++once; };
    Runtime::Step(3);

    Press(b);
    EXPECT_TRUE(b->Upflag) << "a hold button clicks on release";
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(hidden->activeSelf());
    hidden->SetActive(true);  // the repeats leave the lists alone

    Runtime::Step(11);  // 0.37 s
    EXPECT_EQ(runs, 1);
    Runtime::Step(2);  // 0.43 s: the repeat has begun
    // Four tenths of a second is exactly 12 frames, so rounding decides whether the repeat starts
    // on frame 12 or 13. Counting the run of the press, the total is then 3 or 2, and the loop
    // below measures from whichever it was.
    const int at13 = runs;
    EXPECT_GE(at13, 2);
    EXPECT_LE(at13, 3);
    for (int frame = 14; frame <= 30; ++frame) {
        Runtime::Step();
        // One run per frame from the base: frame 14 expects at13 + 1 and frame 30 expects at13 +
        // 17.
        EXPECT_EQ(runs, at13 + (frame - 13)) << "frame " << frame;
    }
    EXPECT_EQ(once, 1);
    EXPECT_TRUE(hidden->activeSelf());

    const int held = runs;
    // Released on the very spot of the press with Upflag set, which would be a click for a button
    // that does not hold.
    Release(b);
    EXPECT_EQ(runs, held) << "the release only ends the repeat";
    Runtime::Step(10);
    EXPECT_EQ(runs, held);

    // switching the object off ends the repeat too
    Press(b);
    Runtime::Step(15);
    b->gameObject()->SetActive(false);
    const int off = runs;
    b->gameObject()->SetActive(true);
    // Half a second is longer than the 0.4 s delay, so a hold that had survived the switching off
    // would have repeated by now.
    Runtime::Step(15);
    EXPECT_EQ(runs, off);

    // a hold released away from where it was pressed ends the repeat all the same
    const Vector2 at = TestInput::ScreenPoint(b->gameObject());
    TestInput::PointerDown(at);
    Runtime::Step(20);
    // The press accounts for one run, so more than off + 1 can come only from the repeat.
    ASSERT_GT(runs, off + 1) << "the mouse's hold repeats";
    TestInput::PointerUp(at + Vector2{300, 200});
    Runtime::Step(1);
    // Read one frame after the release was queued, so the check does not depend on whether that
    // frame still held a repeat.
    const int away = runs;
    Runtime::Step(10);
    EXPECT_EQ(runs, away);
}

// ---------------------------------------------------------------- tabs and toggles

TEST_F(ButtonTest, ATabSelectsItselfAndDeselectsItsSiblingsAndTheGroupKeepsItsChoice) {
    GameObject* root = Make("Panel", [](GameObject& r) {
        GameObject* tabs = ViewTree::Node(r, "Tabs");
        for (const char* name : {"A", "B", "C"}) {
            ZQButton* b = AddButton(*tabs, name);
            // A positive layer makes the button a tab: selecting it deselects the buttons beside
            // it under the same parent, and it turns on the selected and deselected colours.
            b->m_nLayer = 1;
            b->Upflag = true;
            // An object in m_gToggle is shown while its tab is selected and hidden otherwise,
            // which makes the state visible without reading colours.
            GameObject* mark = CreateUIObject("Selected", b->gameObject());
            b->m_gToggle.emplace_back(mark);
        }
        Find(&r, "Tabs/A")->m_bFirstSelect = true;
        // a plain button among the tabs is deselected by them too
        AddButton(*tabs, "Other");
    });
    ZQButton* a = Find(root, "Tabs/A");
    ZQButton* b = Find(root, "Tabs/B");
    ZQButton* c = Find(root, "Tabs/C");
    ZQButton* other = Find(root, "Tabs/Other");
    auto Mark = [](ZQButton* t) { return t->transform().Find("Selected")->gameObject()->activeSelf(); };
    Count(a);
    Count(b);

    EXPECT_TRUE(a->m_bSelectColor) << "a tab with a positive layer";
    EXPECT_TRUE(a->m_bShow());
    EXPECT_FALSE(b->m_bShow());
    EXPECT_FALSE(c->m_bShow());
    EXPECT_FALSE(other->m_bShow());
    EXPECT_TRUE(Mark(a));
    EXPECT_FALSE(Mark(b));
    // The icon comes back white and not as kIcon, since one recorded colour serves the images; the
    // label gets its own colour back.
    EXPECT_EQ(IconColor(a), kRecorded);
    EXPECT_EQ(LabelColor(a), kLabel);
    EXPECT_EQ(IconColor(b), kGrey);
    EXPECT_EQ(LabelColor(b), kGreyText);

    ASSERT_TRUE(TestInput::Click(b->gameObject()));
    // A is counted as well, so a total of 1 also shows that deselecting A did not run it.
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(b->m_bShow());
    EXPECT_FALSE(a->m_bShow());
    EXPECT_FALSE(c->m_bShow());
    EXPECT_TRUE(Mark(b));
    EXPECT_FALSE(Mark(a));
    EXPECT_EQ(IconColor(b), kRecorded);
    EXPECT_EQ(LabelColor(b), kLabel) << "the remembered text colour";
    EXPECT_EQ(IconColor(a), kGrey);
    EXPECT_EQ(LabelColor(a), kGreyText);
    EXPECT_EQ(IconColor(c), kGrey);
    EXPECT_TRUE(a->m_bClicked);

    // the group comes back with the last choice
    GameObject* tabs = root->transform().Find("Tabs")->gameObject();
    // A still has m_bFirstSelect set, but that must not override B when the group is enabled a
    // second time.
    tabs->SetActive(false);
    tabs->SetActive(true);
    EXPECT_TRUE(b->m_bShow());
    EXPECT_FALSE(a->m_bShow());
    EXPECT_EQ(IconColor(b), kRecorded);
    EXPECT_EQ(IconColor(a), kGrey);

    // the finger guide's reset selects the tab and deselects the rest
    c->ResetTogle();
    EXPECT_TRUE(c->m_bShow());
    EXPECT_FALSE(b->m_bShow());
    EXPECT_EQ(IconColor(c), kRecorded);
    EXPECT_EQ(IconColor(b), kGrey);
}

TEST_F(ButtonTest, AToggleTabClickedTwiceEndsDeselectedAndRunsItsHideEvent) {
    ZQButton* t = MakeButton([](GameObject& g, ZQButton& btn) {
        btn.m_nLayer = 2;
        btn.m_bToggle = true;
        btn.m_gToggle.emplace_back(CreateUIObject("On", &g));
        // m_gToggle2 is the counterpart of m_gToggle: its objects are shown while the button is
        // deselected.
        btn.m_gToggle2.emplace_back(CreateUIObject("Off", &g));
    });
    auto Shown = [&](const char* n) { return t->transform().Find(n)->gameObject()->activeSelf(); };
    EXPECT_FALSE(t->m_bShow()) << "a toggle starts as m_bFirstSelect says";
    EXPECT_FALSE(Shown("On"));
    EXPECT_TRUE(Shown("Off"));

    t->ClickPlay();
    EXPECT_TRUE(t->m_bShow());
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(Shown("On"));
    EXPECT_FALSE(Shown("Off"));
    // On a toggle the second click goes to HideClickFunction instead of ClickFunction, so hides
    // rises and runs stays at 1.
    t->ClickPlay();
    EXPECT_FALSE(t->m_bShow());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(Shown("On"));
    EXPECT_TRUE(Shown("Off"));

    // with m_bUseTuto, while the tutorial runs the toggle objects stay and a
    // deselecting click does nothing more
    t->m_bUseTuto = true;
    // Starts the tutorial after the toggle has been switched off again, so On is hidden and hides
    // is 1 when the clicks below begin.
    Tutorial(306);
    t->ClickPlay();
    EXPECT_TRUE(t->m_bShow());
    // The state has changed to selected, but On remains hidden: state and toggle objects part
    // company while the tutorial runs.
    EXPECT_FALSE(Shown("On"));
    t->ClickPlay();
    EXPECT_FALSE(t->m_bShow());
    EXPECT_EQ(hides, 1);
}

// ---------------------------------------------------------------- press effects

TEST_F(ButtonTest, APressPlaysTheDownClipTheFadeAndTheDefaultSound) {
    Sounds();
    // Supplies the Down and Up clips that a press and a release play.
    UIRoot();
    GameObject::Create("ZQDoActionManager")->AddComponent<ZQDoActionManager>();
    ZQButton* b = MakeButton([](GameObject& g, ZQButton& btn) {
        btn.Upflag = true;
        btn.m_kBkimage = Handle<Image>(CreateUIObject("Bk", &g)->AddComponent<Image>());
    });
    Image* bk = b->m_kBkimage.Get();
    Audio::Reset();

    Press(b);
    auto* anim = b->GetComponent<Animation>();
    // AddButton gives the button no Animation; it is there after the first accepted press and
    // already holds both clips.
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->IsPlaying("Down"));
    ASSERT_NE(anim->GetClip("Up"), nullptr);
    EXPECT_EQ(Plays(ZQButton::kDefaultSound), 1);
    // 13 frames are 0.43 s, by which time the background has faded to 0.7 and the button has
    // shrunk to 0.92.
    Runtime::Step(13);
    EXPECT_FLOAT_EQ(bk->color().a, 0.7f);
    EXPECT_NEAR(b->transform().localScale().x, 0.92f, 1e-4);

    Release(b);
    EXPECT_TRUE(anim->IsPlaying("Up"));
    EXPECT_EQ(Plays(ZQButton::kDefaultSound), 1) << "no sound on release";
    // 31 frames are just over a second, enough for the alpha and the scale to return to 1.
    Runtime::Step(31);
    EXPECT_FLOAT_EQ(bk->color().a, 1.0f);
    EXPECT_NEAR(b->transform().localScale().x, 1.0f, 1e-4);

    // a sound of its own
    b->m_szSound = "UI_팝업열림";
    TestInput::Click(b->gameObject());
    EXPECT_EQ(Plays("UI_팝업열림"), 1);
    // The total for the default sound stays at 1, so the button's own sound replaces it and is not
    // played on top.
    EXPECT_EQ(Plays(ZQButton::kDefaultSound), 1);
}

TEST_F(ButtonTest, ShowTypeNoneKeepsItsLookAndHasNoAnimationOrPressFadeButPlaysItsSound) {
    Sounds();
    UIRoot();
    GameObject::Create("ZQDoActionManager")->AddComponent<ZQDoActionManager>();
    ZQButton* b = MakeButton([](GameObject& g, ZQButton& btn) {
        btn.Upflag = true;
        btn.m_ShowType = ZQButton::ShowType::NONE;
        btn.m_nLayer = 1;
        btn.m_kSelectImage = std::make_shared<Sprite>();
        btn.m_kBkimage = Handle<Image>(CreateUIObject("Bk", &g)->AddComponent<Image>());
        // An alpha of 0.5 differs from both 0.7 after a press and 1 after a release, so it shows
        // which of the two fades has run.
        btn.m_kBkimage->color({1, 1, 1, 0.5f});
    });
    Image* bk = b->m_kBkimage.Get();
    Audio::Reset();
    // Deselecting, refreshing and disabling would each grey another kind of button; with NONE the
    // icon and label keep their colours through all three.
    b->m_bShow(false);
    b->UpdateData();
    b->SetDisable(true);
    EXPECT_EQ(IconColor(b), kIcon);
    EXPECT_EQ(LabelColor(b), kLabel);
    b->SetDisable(false);

    Press(b);
    Runtime::Step(13);
    EXPECT_EQ(b->GetComponent<Animation>(), nullptr);
    EXPECT_FLOAT_EQ(bk->color().a, 0.5f) << "no press fade";
    EXPECT_EQ(Plays(ZQButton::kDefaultSound), 1);
    Release(b);
    Runtime::Step(31);
    EXPECT_FLOAT_EQ(bk->color().a, 1.0f) << "the release fade is for every show type";
    EXPECT_EQ(IconColor(b), kIcon);
    // Still without a sprite, although m_kSelectImage is set and the button has been clicked.
    EXPECT_EQ(b->GetComponent<ZQImage>()->sprite(), nullptr) << "its picture never changes";
}

// ---------------------------------------------------------------- disabled

TEST_F(ButtonTest, ADisabledButtonLooksGreyAndItsReleaseShowsTheMessageInstead) {
    Sounds();
    UIRoot();
    // The dialog keeps the time of the last reported press in m_fTime, which the test compares
    // with the current time.
    auto* idle = GameObject::Create("PowerSavingDlg")->AddComponent<PowerSavingDlg>();
    auto normal = std::make_shared<Sprite>();
    auto selected = std::make_shared<Sprite>();
    ZQButton* b = MakeButton([&](GameObject& g, ZQButton& btn) {
        btn.Upflag = true;
        btn.m_bSelectColor = true;
        btn.m_kSelectImage = selected;
        g.GetComponent<ZQImage>()->sprite(normal);
    });
    auto* own = b->GetComponent<ZQImage>();
    EXPECT_EQ(b->m_kImage, normal) << "taken from the own image when it wakes";
    // The button wakes selected, so the picture of its own is replaced at once; m_kImage has to be
    // taken before that or the normal picture would be lost.
    EXPECT_EQ(own->sprite(), selected);
    Audio::Reset();
    // Moves time on, so that a value stored in m_fTime before these frames would not match the
    // time of the press.
    Runtime::Step(5);

    b->SetDisable(true, "업데이트 예정입니다");
    EXPECT_EQ(IconColor(b), kGrey);
    EXPECT_EQ(LabelColor(b), kGreyText);
    EXPECT_EQ(own->sprite(), normal);
    EXPECT_EQ(own->color(), Color::white()) << "the own image is not tinted";

    Press(b);
    EXPECT_FLOAT_EQ(idle->m_fTime, Time::time()) << "the press is reported";
    // DownFunction runs even on a disabled button, but the sound and the press animation are left
    // out.
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(Plays(ZQButton::kDefaultSound), 0);
    EXPECT_EQ(b->GetComponent<Animation>(), nullptr);
    Release(b);
    EXPECT_TRUE(Log::Contains("notice: 업데이트 예정입니다"));
    // With a message set, the release ends at the notice: neither UpFunction nor the click is
    // reached.
    EXPECT_EQ(ups, 0);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(b->GetComponent<Animation>(), nullptr);

    // disabled without a message: the release runs, the click updates the
    // state, but the button does not run
    b->SetDisable(true);
    b->m_bShow(false);
    TestInput::Click(b->gameObject());
    EXPECT_EQ(ups, 1);
    // The click selects the button although its ClickFunction is held back, so state and run are
    // separate steps.
    EXPECT_TRUE(b->m_bShow());
    EXPECT_EQ(runs, 0);

    // enabled again: the look follows the state
    b->SetDisable(false);
    // The look comes from the state the disabled click left behind, which was selected.
    EXPECT_EQ(IconColor(b), kRecorded);
    EXPECT_EQ(LabelColor(b), kLabel);
    EXPECT_EQ(own->sprite(), selected);
    TestInput::Click(b->gameObject());
    EXPECT_EQ(runs, 1);

    // the disabled look alone: the button still works
    b->SetDisableView(true);
    EXPECT_EQ(IconColor(b), kGrey);
    EXPECT_FALSE(b->m_bDisable);
    TestInput::Click(b->gameObject());
    EXPECT_EQ(runs, 2);
}

// ---------------------------------------------------------------- tutorial lock

TEST_F(ButtonTest, TheLockCoversTheButtonUntilTheTutorialReachesItsStep) {
    Sounds();
    TutoQuestDlg* tuto = Tutorial(306);
    ZQButton* b = MakeButton([](GameObject& g, ZQButton& btn) {
        btn.Upflag = true;
        // Stays locked while the chain is at 306 and opens at 307.
        btn.ConditionString = "투토3오픈";
        GameObject* lock = CreateUIObject("Lock", &g);
        // Starts hidden, so finding it shown after one frame proves that the button itself put the
        // cover up.
        lock->SetActive(false);
        btn.m_gLock = Handle<GameObject>(lock);
    });
    GameObject* lock = b->m_gLock.Get();
    Runtime::Step();
    EXPECT_TRUE(lock->activeSelf());
    Audio::Reset();

    TestInput::Click(b->gameObject());
    EXPECT_EQ(downs, 0) << "a refused press is swallowed";
    EXPECT_EQ(ups, 1) << "its release runs as usual";
    EXPECT_EQ(runs, 0) << "but cannot click";
    EXPECT_EQ(Plays(ZQButton::kDefaultSound), 0);
    b->ClickPlay();
    EXPECT_EQ(runs, 0) << "the cover stops a click by code too";

    // Position 2 in the list, which starts at 305.
    tuto->m_point = 307 - 305;
    // Gives the button a whole second to notice the new step, as the cover need not go in the very
    // next frame.
    Runtime::Step(30);
    EXPECT_FALSE(lock->activeSelf());
    EXPECT_TRUE(b->ConditionString.empty()) << "never locked again";
    TestInput::Click(b->gameObject());
    EXPECT_EQ(runs, 1);

    // other conditions are met at once; operator mode and the end of the chain too
    b->ConditionString = "아무조건";
    EXPECT_TRUE(b->CheckFunc());
    b->ConditionString = "투토7오픈";
    EXPECT_FALSE(b->CheckFunc());
    // m_point is still at 307, so it is the level of item 310 alone that turns the same condition
    // from refused to met.
    ZQInvenManager::Instance()->GetItem(310)->NLevel(2);
    EXPECT_TRUE(b->CheckFunc());
}

TEST_F(ButtonTest, WithoutTheTutorialDialogAConditionedPressIsSwallowedAndItsReleaseCannotClick) {
    auto* idle = GameObject::Create("PowerSavingDlg")->AddComponent<PowerSavingDlg>();
    ZQButton* b = MakeButton([](GameObject&, ZQButton& btn) { btn.Upflag = true; });
    // Needed first: an accepted press leaves its position behind, and the refused press later
    // lands on the same spot.
    TestInput::Click(b->gameObject());
    ASSERT_EQ(runs, 1);

    // no lock cover: only the condition refuses, on the spot of the last accepted press
    b->ConditionString = "투토3오픈";
    EXPECT_FALSE(b->CheckFunc());
    EXPECT_TRUE(b->IsTuto()) << "the tutorial counts as running without its dialog";
    // Lets time pass, so that m_fTime from the first click cannot pass for the one the second
    // press has to report.
    Runtime::Step(3);
    TestInput::Click(b->gameObject());
    EXPECT_FLOAT_EQ(idle->m_fTime, Time::time()) << "the press is still reported";
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 2);
    // The release is at distance 0 from the earlier press, so the distance rule alone would allow
    // a click; the refusal of its own press must prevent it.
    EXPECT_EQ(runs, 1);
}

TEST_F(ButtonTest, TheFingerGuideLiftsItsTargetAndItsCallbackRunsOnTheNextClick) {
    TutoQuestDlg* tuto = Tutorial(306);
    GameObject* layer = CreateUIObject("Finger", canvas);
    // Takes index 0 in the layer, so a target lifted into it lands at index 1 and is drawn over
    // it.
    CreateUIObject("Dark", layer);
    layer->SetActive(false);
    tuto->m_gBackGround = Handle<GameObject>(layer);
    GameObject* root = Make("Panel", [](GameObject& r) {
        GameObject* tabs = ViewTree::Node(r, "Tabs");
        for (const char* name : {"A", "B", "C"}) AddButton(*tabs, name)->m_nLayer = 1;
    });
    ZQButton* b = Find(root, "Tabs/B");
    Count(b);
    GameObject* tabs = b->gameObject()->parent();

    int guided = 0;
    // Moves the button out of Tabs into the layer and remembers its old parent and index for
    // ResetFinger().
    tuto->SetFinger(b->gameObject(), [&] { ++guided; });
    EXPECT_TRUE(layer->activeSelf());
    EXPECT_EQ(b->gameObject()->parent(), layer);
    EXPECT_EQ(b->transform().GetSiblingIndex(), 1) << "over the dark background";
    TestInput::Click(b->gameObject());
    TestInput::Click(b->gameObject());
    EXPECT_EQ(runs, 2);
    // Both clicks ran the button, but the guide's callback was used up by the first.
    EXPECT_EQ(guided, 1);

    // Selects A while B is away from the group, so the checks below show that ResetFinger() makes
    // B the selected tab again after putting it back.
    Find(root, "Tabs/A")->m_bShow(true);
    tuto->ResetFinger();
    EXPECT_FALSE(layer->activeSelf());
    EXPECT_EQ(b->gameObject()->parent(), tabs);
    // B returns between A and C instead of going to the end of the row.
    EXPECT_EQ(b->transform().GetSiblingIndex(), 1) << "back in its place";
    EXPECT_TRUE(b->m_bShow());
    EXPECT_FALSE(Find(root, "Tabs/A")->m_bShow());
}

// ---------------------------------------------------------------- view trees

namespace {

// A minimal window: a component that counts how often its OnOK was called.
struct OkProbe : Component {
    ENGINE_COMPONENT(OkProbe, Component)
    int oks = 0;
    void OnOK() { ++oks; }
};
// Registers OnOK under its name, which the bindings below need because they give the method as a
// string.
ENGINE_METHODS(OkProbe, ENGINE_METHOD(OkProbe, OnOK))

}  // namespace

TEST_F(ButtonTest, AViewTreeButtonCallsItsWindowOnReleaseAndATapAreaKeepsItsLook) {
    GameObject* root = Make("Probe", [](GameObject& r) {
        auto* probe = r.AddComponent<OkProbe>();
        ViewTree::Button(r, "OKBtn", "확인");
        // Has no button of its own; binding a click to it adds one, with the show type NONE.
        GameObject* area = ViewTree::Node(r, "Area");
        CreateUIObject("Icon", area)->AddComponent<Image>()->color(kIcon);
        const std::vector<ViewBinding> bindings{viewbind::Click("OKBtn", "OnOK"), viewbind::Click("Area", "OnOK")};
        EXPECT_TRUE(ViewTree::Bind(r, *probe, bindings));
        EXPECT_TRUE(ViewTree::Bind(r, *probe, bindings)) << "bound again: still one call per click";
    });
    auto* probe = root->GetComponent<OkProbe>();
    ZQButton* ok = Find(root, "OKBtn");
    ZQButton* area = Find(root, "Area");
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->m_ShowType, ZQButton::ShowType::NONE);

    // The press alone must not call the window, so a bound button clicks on release, and at 12
    // units away not even then.
    Press(ok);
    EXPECT_EQ(probe->oks, 0);
    Release(ok, {12, 0});
    EXPECT_EQ(probe->oks, 0);
    ASSERT_TRUE(TestInput::Click(ok->gameObject()));
    EXPECT_EQ(probe->oks, 1);
    ASSERT_TRUE(TestInput::Click(area->gameObject()));
    // One more call for one click, although the tree was bound twice.
    EXPECT_EQ(probe->oks, 2);
    // Deselecting and refreshing would grey the icon of a normal button; the tap area keeps kIcon.
    area->m_bShow(false);
    area->UpdateData();
    EXPECT_EQ(IconColor(area), kIcon);
}
