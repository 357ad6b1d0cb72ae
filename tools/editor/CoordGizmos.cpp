/*
 * Moves a target object along the world axes by mouse or keys. Show binds the target, reveals the
 * handles and gives the free camera a check function; Hide takes all of this back. While shown,
 * Update follows the target, picks a handle by its name, and lets Drag and then the keys change
 * the position.
 */
#include "tools/editor/CoordGizmos.h"

#include <limits>
#include <string>

#include "engine/Camera.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "tools/editor/GizmoDrag.h"
#include "tools/editor/ZQEditCamera.h"

using engine::Vector3;

namespace {
ZQEditCamera* SceneCamera(engine::GameObject* from) {
    return from ? from->Root()->GetComponentInChildren<ZQEditCamera>(true) : nullptr;
}
}  // namespace

void CoordGizmos::Start() {
    if (auto* v = m_visible.Get()) v->SetActive(false);
}

void CoordGizmos::Show(engine::GameObject* target) {
    m_gTarget = engine::Handle<engine::GameObject>(target);
    m_bShow = true;
    if (auto* v = m_visible.Get()) v->SetActive(true);
    if (target) transform().position(target->transform().position());
    if (ZQEditCamera* cam = SceneCamera(gameObject())) cam->m_CBCheckFunction = &CoordGizmos::CheckFunction;
}

void CoordGizmos::Hide() {
    m_gTarget = {};
    m_bShow = false;
    if (auto* v = m_visible.Get()) v->SetActive(false);
    if (ZQEditCamera* cam = SceneCamera(gameObject())) cam->m_CBCheckFunction = nullptr;
}

void CoordGizmos::Update() {
    engine::GameObject* target = m_gTarget.Get();
    if (!m_bShow || !target) return;
    // Runs before this frame's drag and keys, so the handles catch up with that movement in the
    // next frame.
    transform().position(target->transform().position());
    if (engine::Input::GetMouseButtonDown(0))
        if (engine::Camera* cam = engine::Camera::main()) {
            engine::RaycastHit hit;
            const engine::Ray ray = cam->ScreenPointToRay(engine::Input::mousePosition());
            if (engine::Physics::Raycast(ray, hit, std::numeric_limits<float>::infinity(),
                                         engine::LayerMask::GetMask({"Gizmos"}))) {
                const std::string& name = hit.collider->gameObject()->name();
                // A hit on any other name keeps the axis chosen last, yet still starts a drag.
                if (name == "PosX") m_aType = ATYPE::PosX;
                else if (name == "PosY") m_aType = ATYPE::PosY;
                else if (name == "PosZ") m_aType = ATYPE::PosZ;
                m_bDrag(true);
            }
        }
    if (engine::Input::GetMouseButtonUp(0)) m_bDrag(false);
    if (bdrag) Drag();

    using engine::KeyCode;
    const float step = engine::Time::deltaTime() * m_fKeySpeed;
    // Read after Drag, so key movement adds to the drag of the same frame.
    Vector3 p = target->transform().position();
    // Steps add up here, so opposite keys held together cancel out.
    if (gizmo::Held(KeyCode::UpArrow, KeyCode::W)) p.z += step;
    if (gizmo::Held(KeyCode::DownArrow, KeyCode::S)) p.z -= step;
    if (gizmo::Held(KeyCode::LeftArrow, KeyCode::A)) p.x += step;
    if (gizmo::Held(KeyCode::RightArrow, KeyCode::D)) p.x -= step;
    // Leaves the transform unwritten when no key has moved the position.
    if (p != target->transform().position()) target->transform().position(p);
}

void CoordGizmos::Drag() {
    engine::GameObject* target = m_gTarget.Get();
    Vector3 dir;
    float dist = 0;
    // DragDelta is called before the target is tested and gets m_vDrag, which m_bDrag clears at
    // the start and end of a drag.
    if (!gizmo::DragDelta(m_vDrag, dir, dist) || !target) return;
    const float k = speed * engine::Time::deltaTime() * dist;
    Vector3 p = target->transform().position();
    // Mouse movement has two directions for three axes, so Z shares the sideways one with X.
    switch (m_aType) {
        case ATYPE::PosX: p.x += k * dir.x; break;
        case ATYPE::PosY: p.y += k * dir.y; break;
        case ATYPE::PosZ: p.z += k * dir.x; break;
    }
    target->transform().position(p);
}

ENGINE_METHODS(CoordGizmos, ENGINE_METHOD(CoordGizmos, Hide))
