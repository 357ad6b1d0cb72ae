// Decoration and display widgets: the star field, the blinking image, the
// spinner, the delayed clip, fixed colours, translation on enable, the summon
// reveal, the stage picture, the row flash and the companion previews.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/GamePlay.h"
#include "battle/ZQSoulUI.h"
#include "data/ZQArrayManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQLocalization.h"
#include "data/ZQResourceManager.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/GameFixture.h"
#include "tests/ui/WindowProbes.h"
#include "ui/BlackImageUI.h"
#include "ui/ColorUI.h"
#include "ui/EffectUI.h"
#include "ui/ImageBlinkUI.h"
#include "ui/MapImageUI.h"
#include "ui/PlayAni.h"
#include "ui/PlayGachaUI.h"
#include "ui/RotateObj.h"
#include "ui/SoulUIManager.h"
#include "ui/StarObj.h"
#include "ui/Startmgr.h"
#include "ui/TransText.h"
#include "ui/ZQImage.h"

using namespace engine;
using wintest::MakeWith;

namespace {

class Decoration : public zqtest::GameFixture {
protected:
    // The game scene is not booted here, so managers such as the resource or language table exist
    // only in the tests that create them. Several tests rely on a manager being absent at first.
    void SetUp() override {
        GameFixture::SetUp();
        Runtime::Step();
    }
    static float ScaleX(const Component* c) { return c->transform().localScale().x; }
};

// Compares each channel with a small margin, because blended colours carry rounding errors that an
// exact comparison would reject.
bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
           std::abs(a.a - b.a) < 1e-4f;
}

}  // namespace

// ------------------------------------------------------------ stars

TEST_F(Decoration, AStarGrowsAfterEachWaitHoldsAndSpringsBack) {
    auto* star = GameObject::Create("Star")->AddComponent<StarObj>();
    // Begin takes the scale it finds as the base size, so the scale has to be set first.
    star->transform().localScale({1, 1, 1});
    // Wait 1 s, grow for 1 s, up to size 3. The frame counts below follow from that at 30 frames a
    // second.
    star->Begin(1, 1, 3);
    EXPECT_EQ(star->m_vScale, Vector3(1, 1, 1));
    Runtime::Step(30);  // the wait
    EXPECT_FLOAT_EQ(ScaleX(star), 1);
    Runtime::Step(15);  // half-way through the growth
    // Half of the growth from 1 to 3 is 2. One frame adds 2 / 30, about 0.067, so the margin
    // allows for a frame either way.
    EXPECT_NEAR(ScaleX(star), 2, 0.1f);
    EXPECT_NEAR(star->transform().localScale().z, 2, 0.1f);
    Runtime::Step(15);
    EXPECT_NEAR(ScaleX(star), 3, 0.07f);
    Runtime::Step(20);  // the next wait holds the size
    const float held = ScaleX(star);
    EXPECT_GT(held, 2.9f);
    // 20 + 12 = 32 frames pass the 30 of the wait, so the star is about 2 frames into its next
    // growth: 1 + 2 * 2 / 30 = 1.13. Growing on from the held size would give about 3.
    Runtime::Step(12);  // the next growth starts from the base again
    EXPECT_LT(ScaleX(star), 1.2f);
}

TEST_F(Decoration, AStarFieldClonesItsStarsAtRandomPlacesAndSizes) {
    // A fixed seed makes the random places and sizes the same in each run, so the checks on the
    // spread cannot fail by chance.
    Device::Seed(7);
    auto* tmpl = GameObject::Create("StarTemplate")->AddComponent<StarObj>();
    tmpl->gameObject()->SetActive(false);
    auto* field = MakeWith<Startmgr>(nullptr, "Stars", [&](GameObject&, Startmgr& m) {
        m.Count = 20;
        m.m_gTemplate = Handle<StarObj>(tmpl);
        m.MinPos = -1;
        m.MaxPos = 4;
        m.MinSize = 0.1f;
        m.MaxSize = 0.3f;
        m.WaitMin = 1;
        m.WaitMax = 2;
        m.DurationMin = 0.5f;
        m.DurationMax = 0.7f;
        m.Size = 0.6f;
    });
    tmpl->gameObject()->SetActive(true);  // a shown template gives shown stars
    Runtime::Step();                      // it starts
    const auto stars = field->GetComponentsInChildren<StarObj>();
    // The template is not a child of the field, so the count is that of the clones alone.
    ASSERT_EQ(stars.size(), 20u);
    // Both start outside the range in which stars can lie, so the first star replaces them.
    float minX = 9, maxX = -9;
    for (const StarObj* s : stars) {
        EXPECT_EQ(s->gameObject()->parent(), field->gameObject());
        const Vector3 p = s->transform().localPosition();
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        // MinPos and MaxPos bound only the height. The width keeps to its own range of about -2.5
        // to 2.6, whatever the two are set to.
        EXPECT_GE(p.x, -2.5f);
        EXPECT_LE(p.x, 2.6f);
        EXPECT_GE(p.y, -1);
        EXPECT_LE(p.y, 4);
        EXPECT_EQ(p.z, 0);
        EXPECT_GE(s->m_vScale.x, 0.1f);
        EXPECT_LE(s->m_vScale.x, 0.3f);
        // One size is drawn for both axes, so a star is never stretched.
        EXPECT_EQ(s->m_vScale.x, s->m_vScale.y);
        EXPECT_EQ(s->m_vScale.z, 1);
        EXPECT_GE(s->Wait, 1);
        EXPECT_LE(s->Wait, 2);
        EXPECT_GE(s->Duration, 0.5f);
        EXPECT_LE(s->Duration, 0.7f);
        EXPECT_EQ(s->Size, 0.6f);
    }
    // The range checks alone would pass if all the stars sat in one spot. These two need stars
    // well out on both sides.
    EXPECT_LT(minX, -1);
    EXPECT_GT(maxX, 1);
    // 90 frames are 3 s, more than the longest wait of 2 s plus the longest growth of 0.7 s.
    Runtime::Step(90);  // every star has grown by now
    for (const StarObj* s : stars) EXPECT_GT(ScaleX(s), s->m_vScale.x);
}

// ------------------------------------------------------------ blink, spin, clip, colours

TEST_F(Decoration, TheBlinkingImageGrowsAndShiftsColourOverEachCycle) {
    auto* blink = MakeWith<ImageBlinkUI>(nullptr, "Blink", [](GameObject& g, ImageBlinkUI& b) {
        g.AddComponent<Image>()->color({1, 0, 0, 1});
        b.m_fLifetime = 1;
        b.m_kColor2 = {0, 0, 1, 0};
    });
    // The first colour is not set by the test: the widget takes it from the image when it wakes,
    // so the image needs its colour before that.
    EXPECT_EQ(blink->m_kColor1, Color(1, 0, 0, 1));
    Runtime::Step(15);
    // The scale runs from 0.2 to 0.8 over the lifetime. 15 frames are half of it, so 0.5, and the
    // colour lies half-way between the two.
    EXPECT_NEAR(ScaleX(blink), 0.2f + 0.5f * 0.6f, 1e-4);
    EXPECT_TRUE(Near(blink->GetComponent<Image>()->color(), {0.5f, 0, 0.5f, 0.5f}));
    // 31 frames are 1.033 of the cycle. The size runs on to 0.2 + 1.033 * 0.6 = 0.82, while the
    // colour stops at the second one.
    Runtime::Step(16);  // past the cycle: unclamped size, the last colour
    EXPECT_GT(ScaleX(blink), 0.8f);
    EXPECT_TRUE(Near(blink->GetComponent<Image>()->color(), {0, 0, 1, 0}));
    Runtime::Step(2);  // a new cycle
    EXPECT_LT(ScaleX(blink), 0.25f);
}

TEST_F(Decoration, SpinnerClipAndFixedColours) {
    auto* spin = GameObject::Create("Spin")->AddComponent<RotateObj>();
    spin->VRotate = {0, 0, 1};
    Runtime::Step(30);
    // A rotation of 1 gives 10 degrees in a second, so the value set is scaled by 10 and by the
    // frame time and is not an angle per frame.
    EXPECT_NEAR(spin->transform().localEulerAngles().z, 10, 1e-2);

    auto clip = std::make_shared<AnimationClip>();
    // The curve is there to give the clip a length of 1 s, so that it is still playing when the
    // last check looks.
    clip->SetCurve("", "Transform", "m_LocalPosition.y", AnimationCurve::Linear(0, 0, 1, 10));
    auto* ani = MakeWith<PlayAni>(nullptr, "Ani", [&](GameObject& g, PlayAni& p) {
        g.AddComponent<Animation>()->clip = clip;
        p.m_fStarttime = 0.5f;
    });
    // The start time of 0.5 s is 15 frames. The clip is looked at after 1 + 13 = 14 frames, when
    // it must be silent, and after 16, when it must play.
    Runtime::Step();
    EXPECT_EQ(ani->m_Ani.Get(), ani->GetComponent<Animation>());
    Runtime::Step(13);
    EXPECT_FALSE(ani->m_Ani->isPlaying());
    Runtime::Step(2);
    EXPECT_TRUE(ani->m_Ani->isPlaying());

    auto* img = CreateUIObject("Img")->AddComponent<ZQImage>();
    // The callback hands over the image before the widget is enabled, which is why the colour is
    // already there when MakeWith returns.
    auto* black = MakeWith<BlackImageUI>(nullptr, "Black", [&](GameObject&, BlackImageUI& b) { b.m_kImage = Handle<ZQImage>(img); });
    EXPECT_EQ(img->color(), Color::black());
    // Both widgets write to the same image on being enabled and not in each frame, so the one
    // enabled last decides the colour.
    auto* tint = MakeWith<ColorUI>(nullptr, "Tint", [&](GameObject&, ColorUI& c) {
        c.m_kImage = Handle<ZQImage>(img);
        c.m_kColor = {0.2f, 0.4f, 0.6f, 0.8f};
    });
    EXPECT_EQ(img->color(), Color(0.2f, 0.4f, 0.6f, 0.8f));
    black->gameObject()->SetActive(false);
    black->gameObject()->SetActive(true);
    EXPECT_EQ(img->color(), Color::black()) << "again at each enabling";
    tint->m_kImage = {};
    tint->gameObject()->SetActive(false);
    tint->gameObject()->SetActive(true);  // no image: nothing
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

// ------------------------------------------------------------ translation

TEST_F(Decoration, EnablingTranslatesAKeyOnceAndLeavesOtherTexts) {
    auto* label = CreateUIObject("Label");
    auto* text = label->AddComponent<Text>();
    text->text("보상");
    // The component translates as soon as it is added, so the text has to be set before it.
    // Without a ZQLocalization object the text must stay as it is.
    auto* trans = label->AddComponent<TransText>();  // no language table: nothing
    EXPECT_EQ(text->text(), "보상");

    auto* loc = GameObject::Create("ZQLocalization")->AddComponent<ZQLocalization>();
    // The lookup takes two steps: the key gives a number in m_kData, and the number gives the
    // shown text in m_kList. The component keeps the number, or 0 when there is no such key.
    loc->m_kData["보상"] = 7;
    loc->m_kList[7] = "Reward";
    label->SetActive(false);
    label->SetActive(true);
    EXPECT_EQ(text->text(), "Reward");
    EXPECT_EQ(trans->m_nNumber, 7);
    label->SetActive(false);
    // The text now reads "Reward", which m_kData does not hold. The number falls back to 0 and the
    // text stays, so enabling a label repeatedly does no harm.
    label->SetActive(true);  // a translated text is no key
    EXPECT_EQ(text->text(), "Reward");
    EXPECT_EQ(trans->m_nNumber, 0);
    text->text("없는 말");
    trans->UpdateTrans();
    EXPECT_EQ(text->text(), "없는 말");
    EXPECT_EQ(trans->m_nNumber, 0);
}

// ------------------------------------------------------------ summon reveal

class Reveal : public Decoration {
protected:
    void SetUp() override {
        Decoration::SetUp();
        // No scene is booted, so the resource manager gets its atlas by hand. Both the reveal and
        // the stage picture take their sprites from it.
        res = GameObject::Create("ZQResourceManager")->AddComponent<ZQResourceManager>();
        res->m_SpriteAtlas = Resources::Load<SpriteAtlas>("Atlas/ZQAtlas");
        auto* tables = GameObject::Create("ZQArrayManager")->AddComponent<ZQArrayManager>();
        // The table gets its full size with a blank record in each place, so looking up an id
        // never meets a null. Only item 1 has an icon.
        tables->m_kGItemdata.resize(ZQArrayManager::kItemCount);
        for (auto& item : tables->m_kGItemdata) item = std::make_shared<ZQStruct::GITEMDATA>();
        tables->m_kGItemdata[1]->sziconname = "Icon_sword1";
        // A parent of its own lets a test hide the reveal from above without touching the reveal's
        // own switch.
        holder = CreateUIObject("Summon");
        gacha = MakeWith<PlayGachaUI>(holder, "Reveal", [](GameObject& root, PlayGachaUI& p) {
            p.m_Target = Handle<RectTransform>(CreateUIObject("Frame", &root)->GetComponent<RectTransform>());
            p.m_TargetCircle = Handle<GameObject>(CreateUIObject("Circle", &root));
            p.m_Item = Handle<ZQImage>(CreateUIObject("Item", &root)->AddComponent<ZQImage>());
        });
        // The frame and the reveal start hidden, so their later appearance must come from Begin.
        // The circle and the item are left alone: the component has to hide those itself.
        gacha->m_Target->gameObject()->SetActive(false);
        gacha->gameObject()->SetActive(false);
    }
    // Reads the part's own switch, not whether it can be seen, so the answer also means something
    // while the reveal around it is hidden.
    bool Shown(const char* part) const {
        return gacha->transform().Find(part)->gameObject()->activeSelf();
    }

    ZQResourceManager* res = nullptr;
    GameObject* holder = nullptr;
    PlayGachaUI* gacha = nullptr;
};

TEST_F(Reveal, FrameThenCircleThenItemThenItHidesAndCallsBack) {
    EXPECT_FALSE(Shown("Circle"));
    EXPECT_FALSE(Shown("Item"));
    int done = 0;
    // Begin does its first part at once: the reveal goes on, the icon is set and the frame appears
    // before any frame has passed.
    gacha->Begin(1, [&] { ++done; });
    EXPECT_TRUE(gacha->gameObject()->activeSelf());
    EXPECT_EQ(gacha->m_Item->sprite(), res->m_SpriteAtlas->GetSprite("Icon_sword1"));
    EXPECT_TRUE(Shown("Frame"));
    EXPECT_FALSE(Shown("Circle"));
    Runtime::Step(12);  // 0.4 s
    EXPECT_TRUE(Shown("Circle"));
    EXPECT_FALSE(Shown("Item"));
    Runtime::Step(12);  // 0.8 s
    EXPECT_TRUE(Shown("Item"));
    // 12 + 12 + 59 = 83 frames, one short of 2.8 s. The finished picture thus stays for 60 frames,
    // or 2 s, after the item appears.
    Runtime::Step(59);
    EXPECT_EQ(done, 0);
    Runtime::Step(1);  // 2.8 s
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(gacha->gameObject()->activeSelf());
    // The parts are hidden again at the end, so that a second Begin starts from the same state as
    // the first.
    EXPECT_FALSE(Shown("Circle"));
    EXPECT_FALSE(Shown("Item"));
    Runtime::Step(100);
    EXPECT_EQ(done, 1);
}

TEST_F(Reveal, AHiddenRevealCallsBackAtOnce) {
    // Nothing timed can run below an inactive parent. A caller waiting for the callback would wait
    // for ever, so Begin has to call it straight away.
    holder->SetActive(false);
    int done = 0;
    gacha->Begin(1, [&] { ++done; });
    EXPECT_EQ(done, 1);
    holder->SetActive(true);
    // Longer than a whole reveal, to show that the callback does not come a second time once the
    // parent is back.
    Runtime::Step(100);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(gacha->gameObject()->activeSelf()) << "nothing runs to hide it again";
    gacha->gameObject()->SetActive(false);
    holder->SetActive(false);
    gacha->Begin(1, nullptr);  // without a callback: nothing to run
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

// ------------------------------------------------------------ stage picture

TEST_F(Reveal, TheStagePictureFollowsTheRunningStage) {
    auto* pic = CreateUIObject("Treasure");
    auto* image = pic->AddComponent<Image>();
    auto* map = pic->AddComponent<MapImageUI>();  // no game page yet: nothing
    EXPECT_FALSE(image->sprite());

    auto* page = GameObject::Create("GamePlay")->AddComponent<GamePlay>();
    ASSERT_EQ(GamePlay::Instance(), page);
    // The stage names two pictures. The Gagebar switch of the widget decides which one it shows,
    // so the two names differ here to tell them apart.
    page->m_kStageData.szIconTresure = "gold";
    page->m_kStageData.szIconGageBar = "dia";
    map->UpdateData();
    EXPECT_EQ(image->sprite(), res->m_SpriteAtlas->GetSprite("gold"));
    map->Gagebar = true;
    // Switched off and on in place of calling UpdateData, so the changed setting is picked up by
    // the enabling alone.
    pic->SetActive(false);
    pic->SetActive(true);  // enabling refreshes too
    EXPECT_EQ(image->sprite(), res->m_SpriteAtlas->GetSprite("dia"));
    page->m_kStageData.szIconGageBar.clear();
    map->UpdateData();  // an empty name leaves the picture
    EXPECT_EQ(image->sprite(), res->m_SpriteAtlas->GetSprite("dia"));
}

// ------------------------------------------------------------ row flash

TEST_F(Decoration, TheRowFlashLastsFromTheLastClick) {
    auto* row = MakeWith<EffectUI>(nullptr, "Row", [](GameObject& root, EffectUI& e) {
        e.m_Effect = Handle<GameObject>(CreateUIObject("Flash", &root));
    });
    GameObject* flash = row->m_Effect.Get();
    EXPECT_FALSE(flash->activeSelf()) << "hidden when it wakes";
    row->ShowEffect();
    EXPECT_TRUE(flash->activeSelf());
    Runtime::Step(15);
    // The second click must restart the 0.7 s and not merely leave the flash on. The first click
    // alone would have hidden it 21 frames after it, which is 6 frames from here.
    row->ShowEffect();  // again at 0.5 s: up until 1.2 s
    // 15 + 20 = 35 frames since the first click. The flash goes out at frame 36, which is 1.2 s.
    Runtime::Step(20);
    EXPECT_TRUE(flash->activeSelf());
    Runtime::Step(1);
    EXPECT_FALSE(flash->activeSelf());
    // Hiding a flash that is already out must do nothing, now or later.
    row->HideEffect();
    Runtime::Step(30);
    EXPECT_FALSE(flash->activeSelf());
}

// ------------------------------------------------------------ companion previews

TEST_F(Decoration, TheCompanionRowBeginsPreviewIWithItem107PlusI) {
    auto* res = GameObject::Create("ZQResourceManager")->AddComponent<ZQResourceManager>();
    auto* inven = GameObject::Create("ZQInvenManager")->AddComponent<ZQInvenManager>();
    // The records are pushed in id order starting from 1. They have to reach at least 110, the
    // item of the fourth preview.
    for (int id = 1; id <= 120; ++id) {
        auto rec = std::make_shared<ZQStruct::SLOTITEM>();
        rec->Init(0, 0, 0, id);
        inven->m_nInvenDB.push_back(rec);
    }
    auto* row = MakeWith<SoulUIManager>(nullptr, "SoulRow", [](GameObject& root, SoulUIManager&) {
        for (int i = 0; i < 4; ++i) {
            GameObject* slot = GameObject::Create("Soul" + std::to_string(i), &root);
            auto* soul = slot->AddComponent<ZQSoulUI>();
            soul->m_kCamera = Handle<Camera>(GameObject::Create("Cam", slot)->AddComponent<Camera>());
            // Slots 1 and 3 start switched off, so the row has to switch them on itself.
            slot->SetActive(i % 2 == 0);
        }
    });
    EXPECT_EQ(SoulUIManager::Instance(), row);
    row->NextData(1);
    const auto souls = row->GetComponentsInChildren<ZQSoulUI>();
    // The search passes over inactive objects, so finding all four means that none is still off.
    ASSERT_EQ(souls.size(), 4u) << "hidden previews are switched on";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(souls[static_cast<std::size_t>(i)]->m_kCamera->targetTexture(), res->GetRenderTexture(107 + i)) << i;
}
