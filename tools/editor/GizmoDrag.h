#pragma once
// What the two gizmos share: showing on a target, picking a handle, the
// held-key test and the drag step's reading of the mouse.
#include <limits>
#include <optional>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Physics.h"
#include "tools/editor/ZQEditCamera.h"
#include "ui/ZQSingleton.h"

namespace gizmo {

inline bool Held(engine::KeyCode arrow, engine::KeyCode letter) {
    return engine::Input::GetKey(arrow) || engine::Input::GetKey(letter);
}

// The mouse's move since `last`, when there was a last position and the
// mouse moved; dir is the unit move (zero for a tiny one), dist its length.
// `last` becomes the current position either way.
inline bool DragDelta(engine::Vector3& last, engine::Vector3& dir, float& dist) {
    const engine::Vector3 now = engine::Input::mousePosition();
    const engine::Vector3 move = now - last;
    const bool moved = last.SqrMagnitude() >= 1e-10f && move.SqrMagnitude() >= 1e-10f;
    if (moved) {
        dist = move.Magnitude();
        dir = dist > 1e-5f ? move * (1.0f / dist) : engine::Vector3{};
    }
    last = now;
    return moved;
}

// Turns the object in its own space by Euler angles (degrees).
inline void RotateSelf(engine::GameObject& obj, engine::Vector3 euler) {
    if (euler == engine::Vector3{}) return;
    auto& t = obj.transform();
    t.localRotation(t.localRotation() * engine::Quaternion::Euler(euler));
}

}  // namespace gizmo

// A gizmo scene's singleton: shown on a target, its handles picked by a
// press on the layer "Gizmos", a drag running while the button is held.
template <class T>
class Gizmo : public ZQSingleton<T> {
    ENGINE_ABSTRACT_COMPONENT(Gizmo, ZQSingleton<T>)
public:
    engine::Handle<engine::GameObject> m_visible;
    engine::Handle<engine::GameObject> m_gTarget;
    float m_fKeySpeed = 2;
    bool m_bShow = false;
    engine::Vector3 m_vDrag;
    bool bdrag = false;
    float speed = 10;

    bool m_bDrag() const { return bdrag; }
    // Also forgets the last mouse position.
    void m_bDrag(bool on) {
        bdrag = on;
        m_vDrag = {};
    }

    void Show(engine::GameObject* target) {
        m_gTarget = engine::Handle<engine::GameObject>(target);
        m_bShow = true;
        if (auto* v = m_visible.Get()) v->SetActive(true);
        if (target) this->transform().position(target->transform().position());
        if (ZQEditCamera* cam = SceneCamera()) cam->m_CBCheckFunction = &Gizmo::CheckFunction;
    }
    void Hide() {
        m_gTarget = {};
        m_bShow = false;
        if (auto* v = m_visible.Get()) v->SetActive(false);
        if (ZQEditCamera* cam = SceneCamera()) cam->m_CBCheckFunction = nullptr;
    }
    // Given to the free camera while shown: it keeps the camera off the mouse.
    static bool CheckFunction() { return false; }

protected:
    // On a press that hits a handle: the handle's name, and the drag starts.
    std::optional<std::string> PressedHandle() {
        if (!engine::Input::GetMouseButtonDown(0)) return std::nullopt;
        engine::Camera* cam = engine::Camera::main();
        if (!cam) return std::nullopt;
        engine::RaycastHit hit;
        const engine::Ray ray = cam->ScreenPointToRay(engine::Input::mousePosition());
        if (!engine::Physics::Raycast(ray, hit, std::numeric_limits<float>::infinity(),
                                      engine::LayerMask::GetMask({"Gizmos"})))
            return std::nullopt;
        std::string name = hit.collider->gameObject()->name();
        m_bDrag(true);
        return name;
    }

private:
    ZQEditCamera* SceneCamera() {
        engine::GameObject* from = this->gameObject();
        return from ? from->Root()->GetComponentInChildren<ZQEditCamera>(true) : nullptr;
    }
};
