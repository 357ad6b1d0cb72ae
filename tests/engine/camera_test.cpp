// Cameras: the projection between world, viewport and screen for
// orthographic and perspective views, the main camera, and the culling mask
// by layer names.
#include <gtest/gtest.h>

#include <string>

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/ICamera.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 got, Vector3 want, const std::string& what, float eps = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, eps) << what;
    EXPECT_NEAR(got.y, want.y, eps) << what;
    EXPECT_NEAR(got.z, want.z, eps) << what;
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Device::Reset();
        Log::Clear();
        Device::SetScreenSize(1080, 1920);
    }
    void TearDown() override {
        Runtime::Reset();
        Device::Reset();
    }

    Camera* MakeCamera(const std::string& name, Vector3 at) {
        GameObject* g = GameObject::Create(name);
        g->transform().position(at);
        return g->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, OrthographicViewMapsWorldToViewportAndScreenAndBack) {
    // the battle's view: 5 units up and down, 2.8125 across on a 1080 x 1920 screen
    Camera* cam = MakeCamera("Main Camera", {3, 2, -10});
    cam->orthographic(true);
    cam->orthographicSize(5);
    EXPECT_FLOAT_EQ(cam->aspect(), 1080.0f / 1920.0f);

    struct Case {
        Vector3 world, viewport, screen;
    };
    const Case cases[] = {
        {{3, 2, 0}, {0.5f, 0.5f, 10}, {540, 960, 10}},                      // the centre
        {{5.8125f, 7, 0}, {1, 1, 10}, {1080, 1920, 10}},                    // top right corner
        {{0.1875f, -3, 5}, {0, 0, 15}, {0, 0, 15}},                         // bottom left, farther
        {{4, 1, -10}, {0.5f + 1 / 5.625f, 0.4f, 0}, {732, 768, 0}},          // in the camera's plane
        {{-2.625f, 12, 0}, {-0.5f, 1.5f, 10}, {-540, 2880, 10}},            // off screen
        {{3, 2, -20}, {0.5f, 0.5f, -10}, {540, 960, -10}},                  // behind
    };
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.world.x) + ", " + std::to_string(c.world.y);
        ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport, what);
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, what, 1e-2f);
        ExpectNear(cam->ViewportToWorldPoint(c.viewport), c.world, what, 1e-3f);
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, what, 1e-3f);
        ExpectNear(cam->ScreenToViewportPoint(c.screen), c.viewport, what);
    }

    // the UI sees the same projection through its interface
    const ICamera* ui = cam;
    ExpectNear(ui->WorldToScreenPoint({4, 1, 0}), cam->WorldToScreenPoint({4, 1, 0}), "ui");
    ExpectNear(ui->WorldToViewportPoint({4, 1, 0}), cam->WorldToViewportPoint({4, 1, 0}), "ui viewport");

    // zoom and movement follow at once; the screen size too
    cam->orthographicSize(2.5f);
    ExpectNear(cam->WorldToViewportPoint({3, 4.5f, 0}), {0.5f, 1, 10}, "zoomed");
    cam->transform().position({0, 0.3f, -10});
    ExpectNear(cam->WorldToViewportPoint({0, 0.3f, 0}), {0.5f, 0.5f, 10}, "moved");
    Device::SetScreenSize(1080, 2400);
    ExpectNear(cam->WorldToScreenPoint({0, 2.8f, 0}), {540, 2400, 10}, "taller screen");
    EXPECT_FLOAT_EQ(cam->aspect(), 0.45f);
}

TEST_F(CameraTest, PerspectiveAndTurnedViewsAndTargetTextures) {
    Camera* cam = MakeCamera("Preview", {0, 0, 0});
    cam->fieldOfView(90);
    auto rt = std::make_shared<RenderTexture>(200, 100, 1);
    cam->targetTexture(rt);  // the view follows the target, not the screen
    EXPECT_EQ(cam->pixelWidth(), 200);
    EXPECT_FLOAT_EQ(cam->aspect(), 2);
    ExpectNear(cam->WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10}, "ahead");
    ExpectNear(cam->WorldToViewportPoint({10, 5, 10}), {0.75f, 0.75f, 10}, "up right");
    ExpectNear(cam->WorldToScreenPoint({10, 5, 10}), {150, 75, 10}, "screen");
    ExpectNear(cam->WorldToViewportPoint({10, 5, 20}), {0.625f, 0.625f, 20}, "farther is nearer the middle");
    ExpectNear(cam->ScreenToWorldPoint({150, 75, 10}), {10, 5, 10}, "back");
    ExpectNear(cam->WorldToViewportPoint({3, 4, 0}), {0.5f, 0.5f, 0}, "in the camera's plane");
    // asked through the UI's interface the answer is the same, not one over the screen
    const ICamera* ui = cam;
    ExpectNear(ui->WorldToViewportPoint({10, 5, 10}), {0.75f, 0.75f, 10}, "ui viewport of a target");

    // turned to look along +x: the world's -z is to its right
    cam->transform().eulerAngles({0, 90, 0});
    ExpectNear(cam->WorldToViewportPoint({10, 0, 0}), {0.5f, 0.5f, 10}, "turned ahead");
    ExpectNear(cam->WorldToViewportPoint({10, 0, -10}), {0.75f, 0.5f, 10}, "turned right");
    ExpectNear(cam->ViewportToWorldPoint({0.75f, 0.5f, 10}), {10, 0, -10}, "turned back");

    cam->targetTexture(nullptr);
    EXPECT_EQ(cam->pixelWidth(), 1080);
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledOneTaggedMain) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* ui = MakeCamera("UICamera", {});
    EXPECT_EQ(Camera::main(), nullptr);  // not tagged
    Camera* first = MakeCamera("Main Camera", {});
    first->gameObject()->tag("MainCamera");
    Camera* second = MakeCamera("Other", {});
    second->gameObject()->tag("MainCamera");
    EXPECT_EQ(Camera::main(), first);

    first->enabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->enabled(true);
    EXPECT_EQ(Camera::main(), second);  // enabled again: now after the other
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    Destroy(first->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
    second->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), second);
    (void)ui;
}

TEST_F(CameraTest, CullingMaskByLayerNamesIsSavedAndRestored) {
    Camera* cam = MakeCamera("Main Camera", {});
    EXPECT_EQ(cam->cullingMask(), -1);  // every layer
    const int saved = cam->cullingMask();
    const int mask = LayerMask::GetMask({"Powersave", "UI"});
    EXPECT_EQ(mask, (1 << LayerMask::NameToLayer("Powersave")) | (1 << LayerMask::NameToLayer("UI")));
    EXPECT_EQ(mask, (1 << 9) | (1 << 5));
    cam->cullingMask(mask);

    GameObject* hero = GameObject::Create("Hero");
    GameObject* panel = GameObject::Create("Panel");
    panel->layer(LayerMask::NameToLayer("Powersave"));
    EXPECT_FALSE(cam->cullingMask() & (1 << hero->layer()));
    EXPECT_TRUE(cam->cullingMask() & (1 << panel->layer()));
    cam->cullingMask(saved);
    EXPECT_TRUE(cam->cullingMask() & (1 << hero->layer()));

    // the names the game uses, and what is not a layer
    EXPECT_EQ(LayerMask::GetMask(std::vector<std::string>{"DropItem", "Default"}), (1 << 8) | 1);
    EXPECT_EQ(LayerMask::LayerToName(11), "Detect");
    EXPECT_EQ(LayerMask::GetMask({"Nope", "UI"}), 1 << 5);
    EXPECT_TRUE(Log::Contains("no layer named 'Nope'"));
    EXPECT_EQ(LayerMask::GetMask({""}), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
}

}  // namespace
