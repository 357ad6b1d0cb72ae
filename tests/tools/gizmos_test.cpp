// The rotation and move gizmos and the free camera, driven by the mouse and
// the keys as the editor would.
#include <gtest/gtest.h>

#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "tests/support/GameFixture.h"
#include "tools/editor/CircleGizmos.h"
#include "tools/editor/CoordGizmos.h"
#include "tools/ToolScenes.h"
#include "tools/editor/ZQEditCamera.h"
#include "ui/ZQInput.h"

using engine::GameObject;
using engine::Input;
using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;

namespace {

// Plays mouse and key input into the gizmo and camera scenes and compares how far the target or
// the view moved. Load opens a scene and runs its first frame; Drag and HoldFor feed the input
// over several frames, because the tools act on what changed since the frame before. Expected
// distances are speed times this frame time times the number of frames, so they hold for steps of
// a thirtieth of a second. A shown gizmo also holds the free camera still through a check
// function, which ties the two kinds of tests together.
constexpr float kFrame = 1.0f / 30.0f;

class Gizmos : public zqtest::GameFixture {
protected:
    static void Load(const std::string& name) {
        tools::RegisterToolScenes();
        engine::Runtime::LoadSceneNow(name);
        engine::Runtime::Step();
    }
    // Looks at root objects and not at their children. A scene without a target gives null, which
    // the tests do not check for.
    static GameObject* Target() {
        for (GameObject* r : engine::Runtime::Roots())
            if (r->name() == "Target") return r;
        return nullptr;
    }
    // Drops the depth and keeps the pixel position, which is what the mouse needs. It goes through
    // the main camera, so a scene has to be loaded first.
    static Vector2 OnScreen(Vector3 world) {
        const Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Presses the left button at a point, then drags it by a step.
    static void Drag(Vector2 at, Vector2 by) {
        // Press, move and release each get their own frame. The first lets the gizmo pick what
        // lies under the mouse, the second gives it a movement of exactly one step, and the third
        // lets it see the release and end the drag.
        Input::SetMousePosition(at);
        Input::PressMouseButton(0);
        engine::Runtime::Step();
        Input::SetMousePosition(at + by);
        engine::Runtime::Step();
        Input::ReleaseMouseButton(0);
        engine::Runtime::Step();
    }
    // The key is down for exactly this many steps. One more step runs with it up, so the next
    // input starts from rest.
    static void HoldFor(KeyCode k, int frames) {
        Input::HoldKey(k);
        engine::Runtime::Step(frames);
        Input::ReleaseKey(k);
        engine::Runtime::Step();
    }
};

TEST_F(Gizmos, CircleGizmosBuildsThreeRingsOfPickSpheres) {
    Load("CircleGizmos");
    auto* gizmo = CircleGizmos::Instance();
    ASSERT_NE(gizmo, nullptr);
    GameObject* visible = gizmo->m_visible.Get();
    EXPECT_FALSE(visible->activeSelf());
    ASSERT_EQ(visible->children().size(), 3u);
    // The rings are children in this order, and each pick sphere carries its ring's name; "Rall"
    // is spelled as in the scene.
    const char* picks[] = {"Yaw", "Pitch", "Rall"};
    // point 9 is a quarter turn: forward about y, left about z, up about x
    const Vector3 quarter[] = {{2, 0, 0}, {0, -2, 0}, {0, 0, 2}};
    for (int r = 0; r < 3; ++r) {
        GameObject* ring = visible->children()[r].get();
        auto* line = ring->GetComponent<engine::LineRenderer>();
        ASSERT_NE(line, nullptr);
        // 36 steps of 10 degrees close the circle, and the 37th point falls on the first again.
        EXPECT_EQ(line->positionCount(), 37);
        EXPECT_FLOAT_EQ(line->startWidth, 0.01f);
        ASSERT_EQ(ring->children().size(), 37u);
        EXPECT_EQ(ring->children()[9]->name(), picks[r]);
        const Vector3 p = line->GetPosition(9);
        EXPECT_NEAR((p - quarter[r]).Magnitude(), 0, 1e-5f) << picks[r];
        // The sphere has to sit on the line's own point, or a click on the drawn ring would miss
        // it.
        EXPECT_EQ(ring->children()[9]->transform().localPosition(), p);
    }
}

TEST_F(Gizmos, CircleGizmosTurnsTheTargetByDragAndKeys) {
    Load("CircleGizmos");
    auto* gizmo = CircleGizmos::Instance();
    GameObject* target = Target();
    target->transform().position({0, 0, 0});
    auto* cam = engine::FindObjectOfType<ZQEditCamera>();
    gizmo->Show(target);
    ASSERT_TRUE(cam->m_CBCheckFunction);
    // While the gizmo is shown, the check it gave the camera answers false, so the same keys do
    // not also move the view.
    EXPECT_FALSE(cam->m_CBCheckFunction());
    EXPECT_TRUE(gizmo->m_visible->activeSelf());

    // a pitch sphere no other ring shares: 30 degrees round
    GameObject* pitch = gizmo->m_visible->children()[1]->children()[3].get();
    engine::Log::Clear();
    Drag(OnScreen(pitch->transform().position()), {0, 30});
    EXPECT_EQ(gizmo->m_aType, CircleGizmos::ATYPE::PITCH);
    EXPECT_TRUE(engine::Log::Contains("PITCH"));
    EXPECT_FALSE(gizmo->m_bDrag());
    // z = speed · dir.y · dt · dist = 10 · 1 · dt · 30
    EXPECT_NEAR(target->transform().localEulerAngles().z, 10, 1e-3);

    // Set back to zero so that the angle read next comes from the keys alone.
    target->transform().localEulerAngles({});
    HoldFor(KeyCode::W, 3);
    // Three frames at 20 degrees a second make 2 degrees.
    EXPECT_NEAR(target->transform().localEulerAngles().x, 3 * kFrame * 2 * 10, 1e-3);
    target->transform().localEulerAngles({});
    HoldFor(KeyCode::RightArrow, 1);
    // The turn is negative by two thirds of a degree, and angles are read back between 0 and 360,
    // so it shows as about 359.33.
    EXPECT_NEAR(target->transform().localEulerAngles().y, 360 - kFrame * 2 * 10, 1e-3);

    gizmo->Hide();
    // Hiding takes the check away again; left in place, it would keep the camera still for good.
    EXPECT_FALSE(cam->m_CBCheckFunction);
    EXPECT_FALSE(gizmo->m_visible->activeSelf());
    target->transform().localEulerAngles({});
    HoldFor(KeyCode::W, 2);
    EXPECT_EQ(target->transform().localEulerAngles(), (Vector3{}));
}

TEST_F(Gizmos, CoordGizmosMovesTheTargetAlongThePickedAxis) {
    Load("CoordGizmos");
    auto* gizmo = CoordGizmos::Instance();
    ASSERT_NE(gizmo, nullptr);
    GameObject* target = Target();
    gizmo->Show(target);
    EXPECT_TRUE(engine::FindObjectOfType<ZQEditCamera>()->m_CBCheckFunction);
    // Gives the gizmo a frame to move to the target, so the handle's screen position below is the
    // one that will be clicked.
    engine::Runtime::Step();
    GameObject* posY = gizmo->m_visible->transform().Find("PosY")->gameObject();
    Drag(OnScreen(posY->transform().position()), {0, 15});
    EXPECT_EQ(gizmo->m_aType, CoordGizmos::ATYPE::PosY);
    // 10 · 1/30 · 15 = 5 units up.
    EXPECT_NEAR(target->transform().position().y, 10 * kFrame * 15, 1e-4);
    // the gizmo follows the target
    EXPECT_NEAR(gizmo->transform().position().y, target->transform().position().y, 1e-4);

    const Vector3 before = target->transform().position();
    HoldFor(KeyCode::D, 3);
    // D lowers x: 3 frames at 2 units a second are 0.2.
    EXPECT_NEAR(target->transform().position().x, before.x - 3 * kFrame * 2, 1e-4);
    HoldFor(KeyCode::UpArrow, 1);
    EXPECT_NEAR(target->transform().position().z, before.z + kFrame * 2, 1e-4);
}

TEST_F(Gizmos, TheFreeCameraWalksTurnsAndZoomsUnlessHeldOff) {
    Load("ZQEditCamera");
    auto* cam = engine::FindObjectOfType<ZQEditCamera>();
    ASSERT_NE(cam, nullptr);
    engine::Transform& t = cam->m_kCamera->transform();
    const Vector3 start = t.position();

    HoldFor(KeyCode::W, 3);
    // Three frames at 10 units a second move the camera one unit forward, with no change in
    // height.
    EXPECT_NEAR(t.position().z, start.z + 3 * kFrame * 10, 1e-4);
    EXPECT_NEAR(t.position().y, start.y, 1e-6);
    Input::ScrollWheel(2);
    engine::Runtime::Step();
    // The wheel adds 3 units for a turn of 2 in one frame, on top of the walk.
    EXPECT_NEAR(t.position().z, start.z + 3 * kFrame * 10 + 3, 1e-4);

    // right drag: 80 pixels left turns the view by 75 · dt · (80/800 + 0.5)
    Input::SetMousePosition({400, 300});
    engine::Runtime::Step();
    Input::PressMouseButton(1);
    engine::Runtime::Step();
    EXPECT_TRUE(cam->m_bDrag);
    // The frame of the press starts the drag but must not turn the view, since the mouse has not
    // moved yet.
    EXPECT_EQ(t.eulerAngles(), (Vector3{}));
    Input::SetMousePosition({320, 300});
    engine::Runtime::Step();
    // 75 · 1/30 · 0.6 = 1.5 degrees to the left, read back as 358.5.
    EXPECT_NEAR(t.eulerAngles().y, 360 - 75 * kFrame * 0.6f, 1e-3);

    // a text field with the focus, or a gizmo's check, keeps it still
    const Vector3 held = t.position();
    ZQInput::IsFocus = true;
    HoldFor(KeyCode::W, 2);
    // IsFocus is static. It has to be reset here, or it would hide whether the check below stops
    // the camera by itself, and it would outlast this test.
    ZQInput::IsFocus = false;
    cam->m_CBCheckFunction = [] { return false; };
    HoldFor(KeyCode::W, 2);
    EXPECT_EQ(t.position(), held);
    // A check that answers true lets the keys through again, so its mere presence does not stop
    // the camera.
    cam->m_CBCheckFunction = [] { return true; };
    HoldFor(KeyCode::S, 1);
    EXPECT_LT(t.position().z, held.z);
}

}  // namespace
