#include "tools/editor/CoordGizmos.h"

#include "engine/Runtime.h"

using engine::Vector3;

void CoordGizmos::Start() {
    if (auto* v = m_visible.Get()) v->SetActive(false);
}

void CoordGizmos::Update() {
    engine::GameObject* target = m_gTarget.Get();
    if (!m_bShow || !target) return;
    transform().position(target->transform().position());
    if (const auto name = PressedHandle()) {
        if (*name == "PosX") m_aType = ATYPE::PosX;
        else if (*name == "PosY") m_aType = ATYPE::PosY;
        else if (*name == "PosZ") m_aType = ATYPE::PosZ;
    }
    if (engine::Input::GetMouseButtonUp(0)) m_bDrag(false);
    if (bdrag) Drag();

    using engine::KeyCode;
    const float step = engine::Time::deltaTime() * m_fKeySpeed;
    Vector3 p = target->transform().position();
    if (gizmo::Held(KeyCode::UpArrow, KeyCode::W)) p.z += step;
    if (gizmo::Held(KeyCode::DownArrow, KeyCode::S)) p.z -= step;
    if (gizmo::Held(KeyCode::LeftArrow, KeyCode::A)) p.x += step;
    if (gizmo::Held(KeyCode::RightArrow, KeyCode::D)) p.x -= step;
    if (p != target->transform().position()) target->transform().position(p);
}

void CoordGizmos::Drag() {
    engine::GameObject* target = m_gTarget.Get();
    Vector3 dir;
    float dist = 0;
    if (!gizmo::DragDelta(m_vDrag, dir, dist) || !target) return;
    const float k = speed * engine::Time::deltaTime() * dist;
    Vector3 p = target->transform().position();
    switch (m_aType) {
        case ATYPE::PosX: p.x += k * dir.x; break;
        case ATYPE::PosY: p.y += k * dir.y; break;
        case ATYPE::PosZ: p.z += k * dir.x; break;
    }
    target->transform().position(p);
}

ENGINE_METHODS(CoordGizmos, ENGINE_METHOD(CoordGizmos, Hide))
