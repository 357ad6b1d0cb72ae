/*
 * Turns a target object by mouse or keys. Start builds three rings of pick spheres under the
 * visible root and leaves them hidden; Show then binds a target and reveals them, and Hide undoes
 * both. Each frame Update finds the ring under a fresh click, passes a held drag to Drag and
 * applies the keys. The ring is known by the name of its spheres, so the names given in Start and
 * compared in Update must agree.
 */
#include "tools/editor/CircleGizmos.h"

#include <limits>
#include <string>

#include "engine/Camera.h"
#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "tools/editor/GizmoDrag.h"
#include "tools/editor/ZQEditCamera.h"

using engine::Vector3;

namespace {

// Searches from the topmost parent and includes inactive objects. The result is null when no free
// camera shares the gizmo's root.
ZQEditCamera* SceneCamera(engine::GameObject* from) {
    return from ? from->Root()->GetComponentInChildren<ZQEditCamera>(true) : nullptr;
}

const char* AxisName(CircleGizmos::ATYPE a) {
    switch (a) {
        case CircleGizmos::ATYPE::YAW: return "YAW";
        case CircleGizmos::ATYPE::PITCH: return "PITCH";
        default: return "RALL";
    }
}

}  // namespace

void CircleGizmos::Start() {
    engine::GameObject* visible = m_visible.Get();
    if (!visible) {
        engine::Log::Warning("CircleGizmos: no visible root to build the rings under");
        return;
    }
    visible->SetActive(false);
    struct Ring {
        Vector3 start, axis;
        engine::Color colour;
        const char* pick;
    };
    // Each start point is at right angles to its axis, so turning it about the axis draws a flat
    // circle. The axes are the ones Drag turns about.
    const Ring rings[] = {{{0, 0, 1}, {0, 1, 0}, {0, 1, 0, 1}, "Yaw"},
                          {{-1, 0, 0}, {0, 0, 1}, {0, 0, 1, 1}, "Pitch"},
                          {{0, 1, 0}, {1, 0, 0}, {1, 0, 0, 1}, "Rall"}};
    engine::GameObject* line = m_kPrfab.Get();
    engine::GameObject* sphere = m_Sphere.Get();
    if (!line) {
        engine::Log::Warning("CircleGizmos: no ring template");
        return;
    }
    for (const Ring& r : rings) {
        engine::GameObject* ring = engine::Instantiate(*line, visible);
        ring->transform().localPosition({});
        ring->transform().localRotation(engine::Quaternion::identity());
        auto* lr = ring->GetComponent<engine::LineRenderer>();
        if (lr) {
            lr->positionCount(COUNT + 1);
            lr->startWidth = lr->endWidth = 0.01f;
            lr->startColor = lr->endColor = r.colour;
        }
        // COUNT is 36 and each step 10 degrees, so the 37th point, at 360 degrees, lands on the
        // first and closes the ring.
        for (int i = 0; i <= COUNT; ++i) {
            const Vector3 p = engine::Quaternion::AngleAxis(10.0f * static_cast<float>(i), r.axis) * r.start * SIZE;
            if (lr) lr->SetPosition(i, p);
            // Without a sphere template the rings are still drawn, but a click has nothing to hit.
            if (!sphere) continue;
            engine::GameObject* pick = engine::Instantiate(*sphere, ring);
            pick->transform().localPosition(p);
            pick->name(r.pick);
        }
    }
}

void CircleGizmos::Show(engine::GameObject* target) {
    m_gTarget = engine::Handle<engine::GameObject>(target);
    m_bShow = true;
    if (auto* v = m_visible.Get()) v->SetActive(true);
    // Placed once: this gizmo turns its target and does not move it.
    if (target) transform().position(target->transform().position());
    if (ZQEditCamera* cam = SceneCamera(gameObject())) cam->m_CBCheckFunction = &CircleGizmos::CheckFunction;
}

void CircleGizmos::Hide() {
    m_gTarget = {};
    m_bShow = false;
    if (auto* v = m_visible.Get()) v->SetActive(false);
    if (ZQEditCamera* cam = SceneCamera(gameObject())) cam->m_CBCheckFunction = nullptr;
}

void CircleGizmos::Update() {
    engine::GameObject* target = m_gTarget.Get();
    if (!m_bShow || !target) return;
    if (engine::Input::GetMouseButtonDown(0))
        if (engine::Camera* cam = engine::Camera::main()) {
            engine::RaycastHit hit;
            const engine::Ray ray = cam->ScreenPointToRay(engine::Input::mousePosition());
            // The mask limits the ray to gizmo colliders, so scenery in front of a ring cannot
            // take the click.
            if (engine::Physics::Raycast(ray, hit, std::numeric_limits<float>::infinity(),
                                         engine::LayerMask::GetMask({"Gizmos"}))) {
                const std::string& name = hit.collider->gameObject()->name();
                if (name == "Yaw") m_aType = ATYPE::YAW;
                else if (name == "Pitch") m_aType = ATYPE::PITCH;
                else if (name == "Rall") m_aType = ATYPE::RALL;
                engine::Log::Info(AxisName(m_aType));
                m_bDrag(true);
            }
        }
    // Handled before Drag, so the frame of the release turns nothing.
    if (engine::Input::GetMouseButtonUp(0)) m_bDrag(false);
    if (bdrag) Drag();

    using engine::KeyCode;
    // With the defaults a 0.02 s frame gives 0.02 * 2 * 10 = 0.4.
    const float step = engine::Time::deltaTime() * m_fKeySpeed * speed;
    float x = 0, y = 0;
    if (gizmo::Held(KeyCode::UpArrow, KeyCode::W)) x = step;
    // Opposite keys overwrite each other instead of adding up: with up and down both held, down
    // wins.
    if (gizmo::Held(KeyCode::DownArrow, KeyCode::S)) x = -step;
    if (gizmo::Held(KeyCode::LeftArrow, KeyCode::A)) y = step;
    if (gizmo::Held(KeyCode::RightArrow, KeyCode::D)) y = -step;
    gizmo::RotateSelf(*target, {x, y, 0});
}

void CircleGizmos::Drag() {
    engine::GameObject* target = m_gTarget.Get();
    Vector3 dir;
    float dist = 0;
    if (!gizmo::DragDelta(m_vDrag, dir, dist) || !target) return;
    // Scales with mouse travel: a 0.02 s frame and a distance of 5 give k = 10 * 0.02 * 5 = 1.
    const float k = speed * engine::Time::deltaTime() * dist;
    // Yaw follows sideways mouse movement; the other two follow vertical movement.
    switch (m_aType) {
        case ATYPE::YAW: gizmo::RotateSelf(*target, {0, -k * dir.x, 0}); break;
        case ATYPE::PITCH: gizmo::RotateSelf(*target, {0, 0, k * dir.y}); break;
        case ATYPE::RALL: gizmo::RotateSelf(*target, {-k * dir.y, 0, 0}); break;
    }
}

ENGINE_METHODS(CircleGizmos, ENGINE_METHOD(CircleGizmos, Hide))
