// Banners, the show driver and the camera shake, on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/BossTitle.h"
#include "battle/CameraShake.h"
#include "battle/CameraShakeUI.h"
#include "battle/PdAction.h"
#include "battle/SpineAttach.h"
#include "battle/ZQAniObject.h"
#include "engine/Animation.h"
#include "engine/Device.h"
#include "engine/Manifests.h"
#include "tests/support/StageFixture.h"
#include "ui/NotiManager.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Compares axis by axis, so a failure shows which axis is off; eps bounds each axis separately,
// not the distance between the points.
void ExpectNear(Vector3 got, Vector3 want, const std::string& what, float eps = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, eps) << what;
    EXPECT_NEAR(got.y, want.y, eps) << what;
    EXPECT_NEAR(got.z, want.z, eps) << what;
}

class BannerTest : public zqtest::StageFixture {
protected:
    // The base SetUp runs first because the camera moved here comes from it. Camera and
    // CameraStartPos must agree before a shake starts, since the tests compare one with the other.
    // The fixed seed makes the random shake direction repeat from run to run.
    void SetUp() override {
        StageFixture::SetUp();
        engine::Device::Seed(11);
        // One test below leaves this global off, so it is switched on again before each test.
        ZQGlobal::g_bShakeFlag = true;
        ZQGlobal::CameraStartPos = {0, 5, -10};
        camera->transform().position(ZQGlobal::CameraStartPos);
        shake = CameraShake::Instance();
        ASSERT_NE(shake, nullptr);
        ASSERT_NE(shake->m_visible.Get(), nullptr);
    }
    Vector3 Cam() const { return camera->transform().position(); }

    CameraShake* shake = nullptr;
};

}  // namespace

// The calls come at 0 s and 1 s. At 1.9 s the banner still shows and at 2.1 s it is gone; had the
// second call restarted the countdown, it would have stayed until 3 s.
TEST_F(BannerTest, ABannerShowsForTwoSecondsAndALaterCallDoesNotMoveTheFirstHide) {
    BossTitle* title = BossTitle::Build(*GameObject::Create("Page"), "BossTitle");
    Frames(1);
    GameObject* shown = title->m_bvisible.Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->activeSelf()) << "hidden when it wakes";
    title->Begin();
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_TRUE(title->bflag);
    Seconds(1);
    title->Begin();
    Seconds(0.9f);
    EXPECT_TRUE(shown->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(shown->activeSelf()) << "2 s after the first call";
    title->Begin();
    title->Clear();
    EXPECT_FALSE(shown->activeSelf());
}

TEST_F(BannerTest, WithTheShakeOptionOffBeginChangesNothing) {
    ZQGlobal::g_bShakeFlag = false;
    shake->Begin(1);
    // Ten frames are a third of a second, well inside the requested 1 s, so a shake that had
    // started would show as an offset here.
    Frames(10);
    EXPECT_EQ(Cam(), ZQGlobal::CameraStartPos);
    EXPECT_FALSE(shake->m_visible->activeSelf());
    EXPECT_FLOAT_EQ(shake->m_fLifetime, 1);
}

// The offset follows dir * m_fSize * sin(pi * t / length): zero at the start, largest at half the
// length and zero again at the end.
TEST_F(BannerTest, AShakeSwingsOutOnceAndEndsBackOnTheStartPosition) {
    shake->Begin(1);
    EXPECT_TRUE(shake->m_visible->activeSelf());
    const Vector3 dir = shake->m_vShake;
    EXPECT_EQ(dir.z, 0);
    EXPECT_GT(std::hypot(dir.x, dir.y), 0);
    EXPECT_LE(std::hypot(dir.x, dir.y), 1.0001f);
    Seconds(0.5f);
    ExpectNear(Cam(), ZQGlobal::CameraStartPos + dir * shake->m_fSize, "largest offset at half the length");
    // Six frames at 30 a second add 0.2 s, which gives t = 0.7 and a factor of sin(0.7 pi), about
    // 0.81. The sine is steep here, unlike at its peak, hence the wider tolerance.
    Frames(6);
    ExpectNear(Cam(), ZQGlobal::CameraStartPos + dir * (shake->m_fSize * std::sin(0.7f * 3.14159265f)),
               "on the way back", 1e-2f);
    Frames(10);
    EXPECT_EQ(Cam(), ZQGlobal::CameraStartPos);
    EXPECT_TRUE(shake->m_bClose);
    EXPECT_FALSE(shake->m_visible->activeSelf());
}

// The second Begin comes 0.8 s into a 1 s shake. Another 1.5 s later the old length is long over,
// but the new one is only three quarters done, so the camera must still be off its start.
TEST_F(BannerTest, ABeginDuringAShakeRestartsItAndCloseStopsItWhereItIs) {
    shake->Begin(1);
    Seconds(0.8f);
    shake->Begin(2);
    EXPECT_FLOAT_EQ(shake->m_fLifetime, 2);
    Seconds(1.5f);
    EXPECT_NE(Cam(), ZQGlobal::CameraStartPos) << "still shaking on the new length";
    shake->Close();
    // Close leaves the offset in place, while a shake that runs out puts the camera back exactly
    // on the start position.
    const Vector3 left = Cam();
    Frames(10);
    EXPECT_EQ(Cam(), left) << "the camera stays where the last frame put it";
    EXPECT_FALSE(shake->m_visible->activeSelf());
    // a length of 0 ends at once, back on the start position
    shake->Begin(0);
    Frames(1);
    EXPECT_EQ(Cam(), ZQGlobal::CameraStartPos);
    EXPECT_TRUE(shake->m_bClose);
}

TEST_F(BannerTest, AShakeObjectShakesEachTimeItIsSwitchedOnAndSwitchesItselfOff) {
    auto* object = GameObject::Create("SkillShake");
    // The object is off while the component is added and its fields are set, because switching it
    // on is what starts the shake with those values.
    object->SetActive(false);
    auto* ui = object->AddComponent<CameraShakeUI>();
    ui->Shake = 0.3f;
    ui->CloseTime = 0.5f;
    object->SetActive(true);
    EXPECT_FLOAT_EQ(shake->m_fLifetime, 0.3f);
    EXPECT_TRUE(shake->m_visible->activeSelf());
    Seconds(0.4f);
    EXPECT_TRUE(object->activeSelf());
    // switched off and on again: the countdown starts anew
    object->SetActive(false);
    object->SetActive(true);
    // By now 0.8 s have passed since the first switch-on, more than CloseTime, so the object is
    // still on only because the countdown restarted. The next 0.2 s bring the second countdown to
    // 0.6 s, past 0.5 s.
    Seconds(0.4f);
    EXPECT_TRUE(object->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(object->activeSelf());
}

// ---------------------------------------------------------------- show driver

namespace {

// Counts how often its object is switched on.
struct EnableCount : engine::Component {
    ENGINE_COMPONENT(EnableCount, engine::Component)
public:
    int n = 0;
    void OnEnable() override { ++n; }
};
ENGINE_NO_METHODS(EnableCount)

class ShowTest : public BannerTest {
protected:
    // PdAction and Animation sit on the same object, which is where SetAni finds its player. The
    // closing frame lets the banner wake and hide itself before a test looks at it.
    void SetUp() override {
        BannerTest::SetUp();
        auto* mobObject = GameObject::Create("ShowMob");
        AddHeroBody(*mobObject);
        mob = mobObject->AddComponent<ZQAniObject>();
        mob->m_visible = engine::Handle<GameObject>(mobObject->transform().Find("Body")->gameObject());
        mob->Create("skin1", 0, 100, 0);
        title = BossTitle::Build(*GameObject::Create("Page"), "ShowTitle");
        auto* showObject = GameObject::Create("Show");
        show = showObject->AddComponent<PdAction>();
        anim = showObject->AddComponent<engine::Animation>();
        // The clip's Ani curve indexes this list: 0 plays "attack01" and 1 plays "hit".
        show->m_aniString = {"attack01", "hit"};
        show->m_gTitle = engine::Handle<BossTitle>(title);
        show->m_gCamera = engine::Handle<GameObject>(camera->gameObject());
        hero->Show(true);
        Frames(1);
    }
    // A failed ASSERT leaves only this helper, not the calling test, so a clip that does not parse
    // is reported here and then missing from the player.
    void AddClip(const std::string& name, const std::string& json) {
        std::string err;
        auto clip = engine::manifests::ParseClip(json, name, &err);
        ASSERT_TRUE(clip) << err;
        anim->AddClip(clip, name);
    }
    std::string MobClip() const {
        return zqtest::WornBy(*mob).clip;
    }

    ZQAniObject* mob = nullptr;
    BossTitle* title = nullptr;
    PdAction* show = nullptr;
    engine::Animation* anim = nullptr;
};

}  // namespace

TEST_F(ShowTest, NothingIsAppliedBeforeBegin) {
    show->m_Hero = false;
    show->m_Title = true;
    Frames(3);
    EXPECT_TRUE(hero->m_visible->activeSelf());
    EXPECT_FALSE(title->m_bvisible->activeSelf());
}

TEST_F(ShowTest, AClipDrivesTheMobClipWhoIsShownAndABannerStartedOnceOnTheRisingEdge) {
    // Constant interpolation holds each key until the next. Ani is -1 up to 0.5 s, 0 up to 1.5 s
    // and 1 after that; the hero goes off at 1 s and the banner flag comes on at 0.2 s.
    AddClip("simob0", R"({"length": 4.0, "curves": [
        {"type": "PdAction", "property": "Ani", "interpolation": "constant", "keys": [[0, -1], [0.5, 0], [1.5, 1], [4, 1]]},
        {"type": "PdAction", "property": "m_Hero", "interpolation": "constant", "keys": [[0, 1], [1, 0], [4, 0]]},
        {"type": "PdAction", "property": "m_BossMob", "interpolation": "constant", "keys": [[0, 1], [4, 1]]},
        {"type": "PdAction", "property": "m_Title", "interpolation": "constant", "keys": [[0, 0], [0.2, 1], [4, 1]]}]})");
    auto* starts = title->m_bvisible->AddComponent<EnableCount>();
    PdAction::Begin(show, mob);
    EXPECT_TRUE(show->m_bBegin);
    EXPECT_FLOAT_EQ(show->SetAni("simob0"), 4.0f);
    EXPECT_EQ(NotiManager::Instance()->m_szMessage, "simob0실행!");
    Seconds(0.35f);
    EXPECT_TRUE(show->m_Title);
    EXPECT_TRUE(title->m_bvisible->activeSelf()) << "the flag turned on at 0.2 s";
    Seconds(0.3f);
    EXPECT_EQ(MobClip(), "attack01");
    EXPECT_EQ(show->PrveAniNumber, 0);
    // The idle clip is forced while Ani still holds 0. PrveAniNumber already equals 0, so the
    // driver must leave the mob alone.
    mob->SetAnimation("idle", true);
    Frames(3);
    EXPECT_EQ(MobClip(), "idle") << "a clip index is played once, not every frame";
    Seconds(0.5f);
    EXPECT_FALSE(hero->m_visible->activeSelf());
    EXPECT_TRUE(mob->m_visible->activeSelf());
    Seconds(0.5f);
    EXPECT_EQ(MobClip(), "hit");
    // the flag still holds, but the banner started once: 2 s after 0.2 s it hides
    Seconds(0.45f);
    EXPECT_TRUE(show->m_Title);
    EXPECT_TRUE(title->m_bvisible->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(title->m_bvisible->activeSelf());
    Seconds(1.0f);
    EXPECT_FALSE(title->m_bvisible->activeSelf());
    EXPECT_EQ(starts->n, 1) << "started once, not on every frame the flag held";
}

// The swing is centred on the camera's x and z, here 2 and -10, but on a height of 0.3 instead of
// the 6 set before the flag rises.
TEST_F(ShowTest, TheShowsCameraSwingsAroundItsRestPositionAndReturnsWhenTheFlagDrops) {
    PdAction::Begin(show, mob);
    camera->transform().position({2, 6, -10});
    show->m_CameraPlay = true;
    float farthest = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        const Vector3 d = Cam() - Vector3{2, 0.3f, -10};
        EXPECT_NEAR(d.z, 0, 1e-4);
        farthest = std::max(farthest, std::hypot(d.x, d.y));
        EXPECT_LE(std::hypot(d.x, d.y), show->CamSize + 1e-3f);
    }
    // The lower bound is 5 % of CamSize, enough to tell a real swing from a camera that stands
    // still.
    EXPECT_GT(farthest, 0.5f * show->CamSize * 0.1f);
    show->m_CameraPlay = false;
    Frames(1);
    EXPECT_EQ(Cam(), (Vector3{2, 0.3f, -10}));
    Frames(3);
    EXPECT_EQ(Cam(), (Vector3{2, 0.3f, -10}));
}

TEST_F(ShowTest, SetAniWithoutAnAnimationPlayerShowsTheNoticeAndGivesZero) {
    auto* bare = GameObject::Create("Bare")->AddComponent<PdAction>();
    // A value other than -1 makes the reset by SetAni visible; it happens even though there is no
    // clip to play.
    bare->PrveAniNumber = 3;
    EXPECT_EQ(bare->SetAni("simob2"), 0.0f);
    EXPECT_EQ(bare->PrveAniNumber, -1);
    EXPECT_EQ(NotiManager::Instance()->m_szMessage, "simob2실행!");
    // an unknown clip on a player gives 0 as well
    EXPECT_EQ(show->SetAni("nosuch"), 0.0f);
    // IsPlay holds for a progress of one half and is false at both ends, 0 and 1.
    EXPECT_TRUE(show->IsPlay(0.5f));
    EXPECT_FALSE(show->IsPlay(1.0f));
    EXPECT_FALSE(show->IsPlay(0.0f));
}
