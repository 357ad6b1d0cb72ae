#pragma once
// What the two gizmos share: the held-key test and the drag step's reading
// of the mouse.
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Math.h"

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
