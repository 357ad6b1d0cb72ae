// Camera and overlay placement: the camera lift by the screen's height, the
// overlay anchors over a scene object, the late camera shake, the held
// orthographic size, the render texture wiring and the billboard turn.
#include <gtest/gtest.h>

#include <cmath>

#include "data/ZQGlobal.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "lib/ZQMath.h"
#include "tests/support/GameFixture.h"
#include "ui/BillboardPlan.h"
#include "ui/CameraCtlUI.h"
#include "ui/FixCameraUI.h"
#include "ui/GachaCameraShake.h"
#include "ui/MainUI.h"
#include "ui/RenderTextureUI.h"
#include "ui/UIOverlayPos.h"

using namespace engine;

namespace {

// Places cameras, overlays and billboards with known numbers, steps the frames and compares the
// resulting transforms with values worked out by hand. The fixture supplies a canvas root for the
// overlays and an orthographic main camera, which the overlay, size and billboard tests use as
// their view. Settings are written to a component before the Step that lets it act. Screen size
// and the ZQGlobal camera values are static, so tests that depend on them set them first.
// Distances between points are taken with the small helper here.
float Dist(Vector3 a, Vector3 b) {
    const Vector3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// A UI root on its canvas and an orthographic main camera looking along +z.
class PlacementTest : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        root = CreateUIObject("MainUI");
        root->AddComponent<Canvas>();
        root->AddComponent<MainUI>();
        GameObject* camObject = GameObject::Create("Main Camera");
        camObject->tag("MainCamera");
        // Looking along +z from here, the origin lies at the centre of the view, so an overlay on
        // a target at the origin has its anchor point at 0, 0.
        camObject->transform().position({0, 0, -10});
        camera = camObject->AddComponent<Camera>();
        camera->orthographic(true);
    }
    GameObject* root = nullptr;
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(PlacementTest, TheBattleCameraRisesWithTheScreensExtraHeightOneSecondAfterStart) {
    // The expected height is not in proportion to the pixels: 480 more than 1920 raise it by 0.2,
    // and 320 fewer lower it by the same 0.2.
    const struct {
        int height;
        float y;
    } cases[] = {{1920, 0.3f}, {2400, 0.5f}, {1600, 0.1f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        Device::SetScreenSize(1080, c.height);
        // A value unlike any expected result, so the check before the delay ends can tell that
        // nothing has been written yet.
        ZQGlobal::CameraHeight = 7;
        GameObject* g = GameObject::Create("BattleCamera");
        g->transform().localPosition({2, 9, -4});
        g->AddComponent<FixCameraUI>();
        Runtime::Step(30);  // started in the first frame, so not quite 1 s yet
        EXPECT_EQ(ZQGlobal::CameraHeight, 7);
        Runtime::Step(2);
        EXPECT_NEAR(ZQGlobal::CameraHeight, c.y, 1e-5f);
        // Only the height is replaced; the sideways and depth offsets set above must survive.
        EXPECT_EQ(g->transform().localPosition().x, 2);
        EXPECT_NEAR(g->transform().localPosition().y, c.y, 1e-5f);
        EXPECT_EQ(g->transform().localPosition().z, -4);
        EXPECT_EQ(ZQGlobal::CameraStartPos, g->transform().localPosition());
        // Removed before the next case, so that one battle camera at a time is at work.
        engine::Destroy(g);
    }
}

TEST_F(PlacementTest, WithoutAScreenHeightTheCameraHeightStaysAsItWas) {
    Device::SetScreenSize(1080, 0);
    ZQGlobal::CameraHeight = 0.3f;
    GameObject* g = GameObject::Create("BattleCamera");
    g->transform().localPosition({0, 4, 0});
    // Called directly instead of waiting out the one-second delay, so the outcome can be read
    // without a step.
    g->AddComponent<FixCameraUI>()->Fixfunc();
    EXPECT_EQ(ZQGlobal::CameraHeight, 0.3f);
    EXPECT_EQ(g->transform().localPosition().y, 4);
    EXPECT_TRUE(Log::Contains("no UI surface"));
}

TEST_F(PlacementTest, AnOverlaySitsOnItsTargetByEachOfTheNineAnchors) {
    GameObject* target = GameObject::Create("Target");
    // The anchor names the part of the element that lies on the target. The element is 100 by 40,
    // so putting its top left corner there moves its centre by half the size: 50 to the right and
    // 20 down.
    const struct {
        UIOverlayPos::Anchor anchor;
        float x, y;
    } cases[] = {
        {UIOverlayPos::Anchor::TopLeft, 50, -20},    {UIOverlayPos::Anchor::Top, 0, -20},
        {UIOverlayPos::Anchor::TopRight, -50, -20},  {UIOverlayPos::Anchor::Left, 50, 0},
        {UIOverlayPos::Anchor::Center, 0, 0},        {UIOverlayPos::Anchor::Right, -50, 0},
        {UIOverlayPos::Anchor::BottomLeft, 50, 20},  {UIOverlayPos::Anchor::Bottom, 0, 20},
        {UIOverlayPos::Anchor::BottomRight, -50, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        GameObject* element = CreateUIObject("Name", root);
        element->GetComponent<RectTransform>()->sizeDelta({100, 40});
        auto* overlay = element->AddComponent<UIOverlayPos>();
        overlay->UIAnchor = c.anchor;
        // The offsets are added after the anchor shift: TopLeft ends at 50 + 3 = 53 and -20 - 7 =
        // -27.
        overlay->Xoff = 3;
        overlay->Yoff = -7;
        overlay->m_gTarget = Handle<GameObject>(target);
        Runtime::Step();
        EXPECT_NEAR(element->GetComponent<RectTransform>()->anchoredPosition().x, c.x + 3, 1e-3f);
        EXPECT_NEAR(element->GetComponent<RectTransform>()->anchoredPosition().y, c.y - 7, 1e-3f);
        engine::Destroy(element);
    }
}

TEST_F(PlacementTest, AnOverlayFollowsItsTargetAcrossTheViewOrGlidesThere) {
    // An orthographic view is twice orthographicSize high, and its width follows from the aspect,
    // so this is the world distance from the centre to the side edge.
    const float halfWidth = camera->orthographicSize() * camera->aspect();
    GameObject* target = GameObject::Create("Target");
    GameObject* element = CreateUIObject("Name", root);
    element->GetComponent<RectTransform>()->sizeDelta({100, 40});
    auto* overlay = element->AddComponent<UIOverlayPos>();
    overlay->UIAnchor = UIOverlayPos::Anchor::Center;
    overlay->Ycor = camera->orthographicSize() / 2;  // a quarter of the view above the target
    overlay->m_gTarget = Handle<GameObject>(target);
    // Half of the half width is a quarter of the whole view, which is why the element is expected
    // a quarter of the canvas size from the centre.
    target->transform().position({halfWidth / 2, 0, 0});
    Runtime::Step();
    auto* rt = element->GetComponent<RectTransform>();
    const Vector2 surface = root->GetComponent<Canvas>()->size();
    EXPECT_NEAR(rt->anchoredPosition().x, surface.x / 4, 1e-2f);
    EXPECT_NEAR(rt->anchoredPosition().y, surface.y / 4, 1e-2f);

    // gliding covers 1 - e^(-10 / 30), about 28 %, of what is left each frame
    overlay->m_bFollow = true;
    target->transform().position({-halfWidth / 2, 0, 0});
    const float before = rt->anchoredPosition().x;
    Runtime::Step();
    // The divisor is the whole way to go, from the old place at plus a quarter of the width to the
    // new one at minus a quarter; the dividend is what one frame covered of it.
    EXPECT_NEAR((before - rt->anchoredPosition().x) / (before + surface.x / 4), 1 - std::exp(-10.0f / 30.0f), 1e-3f);

    // without a main camera the element keeps its last place
    const Vector2 last = overlay->m_vPos;
    // Switching the object off leaves the scene with no active main camera, while the target and
    // the overlay stay as they are.
    camera->gameObject()->SetActive(false);
    Runtime::Step(5);
    EXPECT_EQ(overlay->m_vPos, last);
}

TEST_F(PlacementTest, TheShakeComesThreeSecondsAfterEnablingAndLastsAThirdOfASecond) {
    GameObject* g = GameObject::Create("GachaCamera");
    g->transform().position({1, 2, 3});
    const Vector3 home{1, 2, 3};
    g->AddComponent<GachaCameraShake>();
    int shaken = 0;
    float firstShake = -1, lastShake = -1;
    // 150 frames are 5 s, enough to hold the wait, the shake and a quiet stretch after it.
    for (int f = 0; f < 150; ++f) {
        Runtime::Step();
        const float d = Dist(g->transform().position(), home);
        // The threshold parts a camera at rest from a shaken one, so the first and last times
        // recorded below mark the ends of the shake.
        if (d > 1e-3f) {
            EXPECT_NEAR(d, 10, 1e-3f) << "every offset lies m_fSize away";
            ++shaken;
            if (firstShake < 0) firstShake = Time::time();
            lastShake = Time::time();
        }
    }
    EXPECT_NEAR(firstShake, 3.0f, 0.05f);
    EXPECT_NEAR(lastShake, 3.3f, 0.05f);
    // An exact comparison: the camera is put back on its starting place, with no drift left over
    // from the offsets.
    EXPECT_EQ(g->transform().position(), home);

    // each enabling shakes once more
    g->SetActive(false);
    g->SetActive(true);
    // 95 frames are about 3.17 s, which falls between the 3 s start and the 3.3 s end, so the
    // camera must be off its place at this moment.
    Runtime::Step(95);
    EXPECT_GT(Dist(g->transform().position(), home), 1e-3f);
}

TEST_F(PlacementTest, TheOrthographicSizeIsHeldAndARenderTextureWiresACameraToAPicture) {
    GameObject::Create("Ctl")->AddComponent<CameraCtlUI>()->Size = 7.5f;
    Runtime::Step();
    EXPECT_EQ(camera->orthographicSize(), 7.5f);
    // Some other code changing the size is played here; the next frame must restore 7.5, which a
    // value set once at the start would not do.
    camera->orthographicSize(3);
    Runtime::Step();
    EXPECT_EQ(camera->orthographicSize(), 7.5f);

    GameObject* preview = GameObject::Create("PreviewCamera");
    auto* previewCam = preview->AddComponent<Camera>();
    auto* picture = CreateUIObject("Picture", root)->AddComponent<RawImage>();
    auto* wiring = GameObject::Create("Wiring")->AddComponent<RenderTextureUI>();
    wiring->m_kTexture = Handle<RawImage>(picture);
    wiring->m_kCamera = Handle<Camera>(previewCam);
    Runtime::Step();
    auto texture = previewCam->targetTexture();
    ASSERT_NE(texture, nullptr);
    // Both ends must hold the same texture object, or the picture would not show what the preview
    // camera draws.
    EXPECT_EQ(picture->texture(), texture);
    EXPECT_EQ(texture->width, 256);
    EXPECT_EQ(texture->height, 256);
    EXPECT_EQ(texture->depth, 1);
}

TEST_F(PlacementTest, ABillboardFacesTheMainCameraOrTurnsOnlyAboutTheVertical) {
    camera->transform().position({0, 5, -10});
    GameObject* board = GameObject::Create("Board");
    board->transform().position({3, 0, 0});
    // The tilts of 10 and 20 are there to be kept: with bFixUpDown set, only the middle angle may
    // change.
    board->transform().eulerAngles({10, 0, 20});
    auto* billboard = board->AddComponent<BillboardPlan>();
    billboard->bFixUpDown = true;
    Runtime::Step();
    const Vector3 e = board->transform().eulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-2f);
    EXPECT_NEAR(e.z, 20, 1e-2f);
    EXPECT_NEAR(e.y, ZQMath::GetLookYaw(camera->transform().position(), {3, 0, 0}), 1e-2f);

    billboard->bFixUpDown = false;
    Runtime::Step();
    const Vector3 toCamera = camera->transform().position() - board->transform().position();
    const Vector3 forward = board->transform().forward();
    // The way to the camera is (-3, 5, -10), about 11.58 long, so the board's forward should be
    // near (-0.26, 0.43, -0.86). The height now counts, which tilts the board as well.
    const float len = Dist(toCamera, {0, 0, 0});
    EXPECT_NEAR(forward.x, toCamera.x / len, 1e-3f);
    EXPECT_NEAR(forward.y, toCamera.y / len, 1e-3f);
    EXPECT_NEAR(forward.z, toCamera.z / len, 1e-3f);
}
