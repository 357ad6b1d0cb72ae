/*
 * Each Update first checks that nothing else claims the input, then splits the mouse move since
 * the last frame into a direction and a rate, and applies turn, slide, wheel and walk to the
 * camera in that order. m_vPrev and the two drag flags carry the state between frames.
 */
#include "tools/editor/ZQEditCamera.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "tools/editor/GizmoDrag.h"
#include "ui/ZQInput.h"

using engine::Vector3;

void ZQEditCamera::Start() {
    m_vPrev = engine::Input::mousePosition();
    m_bDrag = false;
    if (!m_kCamera) m_kCamera = engine::Handle<engine::Camera>(engine::Camera::main());
}

// Keeps a move made while the window was out of focus from counting as a drag.
void ZQEditCamera::OnApplicationFocus(bool) { m_vPrev = engine::Input::mousePosition(); }

void ZQEditCamera::Update() {
    if (m_CBCheckFunction && !m_CBCheckFunction()) return;
    if (ZQInput::IsFocus) return;
    if (auto* field = m_kInput.Get(); field && field->isFocused()) return;
    engine::Camera* cam = m_kCamera.Get();
    if (!cam) return;
    engine::Transform& t = cam->transform();
    const float dt = engine::Time::deltaTime();

    const Vector3 mouse = engine::Input::mousePosition();
    // Old minus new, so moving the mouse right gives a negative dir.x; the signs below rely on
    // this.
    const Vector3 delta = m_vPrev - mouse;
    const float d = delta.Magnitude();
    const Vector3 dir = d > 1e-5f ? delta * (1.0f / d) : Vector3{};
    m_vPrev = mouse;
    // Speed depends mildly on the move: 80 pixels give 0.6, and from 400 pixels on it stays at 1.
    const float rate = std::min(d / 800.0f + 0.5f, 1.0f);

    if (engine::Input::GetMouseButtonDown(1)) {
        m_bDrag = true;
        // The press frame ends here, so turning starts on the next frame, and slide, wheel and
        // keys are skipped for this one.
        return;
    }
    if (engine::Input::GetMouseButtonUp(1)) m_bDrag = false;
    else if (m_bDrag) t.eulerAngles(t.eulerAngles() + Vector3{dir.y, -dir.x, 0} * (m_fSpeed * dt * rate));

    if (m_bDrag2) {
        // The two minus signs cancel: a mouse move to the right slides the camera left, so the
        // scene follows the pointer.
        const Vector3 side = t.right() * -(dt * m_fDagSpeedup * -dir.x * rate);
        t.position(t.position() + Vector3{side.x, 0, side.z});
        t.position(t.position() + Vector3::up() * (dir.y * dt * m_fDagSpeedright));
    }
    if (engine::Input::GetMouseButtonDown(2)) m_bDrag2 = true;
    if (engine::Input::GetMouseButtonUp(2)) m_bDrag2 = false;

    if (const float w = engine::Input::GetAxis("Mouse ScrollWheel"); w != 0)
        t.position(t.position() + t.forward() * (m_fWheeSpeed * w));

    using engine::KeyCode;
    const float step = dt * m_fKeySpeed;
    // Dropping y keeps the walk level but shortens the vector: looking 60 degrees down, forward
    // steps are half as long.
    auto flat = [](Vector3 v) { return Vector3{v.x, 0, v.z}; };
    Vector3 walk;
    if (gizmo::Held(KeyCode::UpArrow, KeyCode::W)) walk = walk + flat(t.forward()) * step;
    if (gizmo::Held(KeyCode::DownArrow, KeyCode::S)) walk = walk - flat(t.forward()) * step;
    if (gizmo::Held(KeyCode::LeftArrow, KeyCode::A)) walk = walk - flat(t.right()) * step;
    if (gizmo::Held(KeyCode::RightArrow, KeyCode::D)) walk = walk + flat(t.right()) * step;
    if (walk != Vector3{}) t.position(t.position() + walk);
}

ENGINE_NO_METHODS(ZQEditCamera)
