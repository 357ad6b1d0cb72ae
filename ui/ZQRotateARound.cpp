/*
 * Orbits an actor around a target by dragging, and zooms by pinch or mouse wheel. Drag events
 * change only the yaw and pitch; UpdateData combines them with m_fDist and moves the actor, so
 * nothing is seen until it is called. Start has to come first, as it finds both objects and takes
 * the starting distance from their positions.
 */
#include "ui/ZQRotateARound.h"

#include <cmath>

#include "data/ZQGlobal.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"

void ZQRotateARound::Start() {
    // The name is looked up only when no object was assigned.
    if (!m_gActor) m_gActor = engine::Handle<engine::GameObject>(ZQGlobal::FindObject(m_gActorString));
    if (!m_gTarget) m_gTarget = engine::Handle<engine::GameObject>(ZQGlobal::FindObject(m_gTargetString));
    Create();
}

void ZQRotateARound::Create() {
    auto* actor = m_gActor.Get();
    auto* target = m_gTarget.Get();
    if (!actor || !target) throw engine::GameError("ZQRotateARound " + gameObject()->name() + ": no actor or target");
    m_fDist = engine::Vector3::Distance(actor->transform().position(), target->transform().position());
}

engine::Vector2 ZQRotateARound::ConvertPos(const engine::PointerEventData& pointer) const {
    const auto* rect = GetComponent<engine::RectTransform>();
    engine::Vector2 local;
    if (!rect ||
        !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, pointer.position,
                                                                         pointer.pressEventCamera, local))
        return {};
    return local + rect->anchoredPosition();
}

void ZQRotateARound::OnPointerDown(engine::PointerEventData& eventData) {
    m_fStartTime = engine::Time::time();
    pressTime_ = engine::Time::timeAsDouble();
    m_vPos = ConvertPos(eventData);
}

void ZQRotateARound::OnPointerUp(engine::PointerEventData&) {
    // six frames at 1/30 s are a full 0.2 s, not a hair less
    const double held = engine::Time::timeAsDouble() - pressTime_;
    // Only time decides, not movement. The small margin keeps a hold of 0.1999999 s, meant as 0.2,
    // from counting as a tap.
    if (held + 1e-6 < kTapTime) ClickFunction.Invoke();
}

void ZQRotateARound::OnDrag(engine::PointerEventData& eventData) {
    const engine::Vector2 pos = ConvertPos(eventData);
    // Old minus new, so a drag to the right gives a negative x, which the subtraction in
    // DragFunction turns into a growing yaw.
    const engine::Vector2 delta = m_vPos - pos;
    const float d = delta.Magnitude();
    // Avoids dividing by zero when the pointer has not moved.
    const engine::Vector2 direction = d > 0.00001f ? delta * (1.0f / d) : engine::Vector2{};
    DragFunction(direction, d);
    // Updated even when DragFunction ignored the move, so a pinch does not add up to a jump
    // afterwards.
    m_vPos = pos;
}

bool ZQRotateARound::TwoFingers() { return engine::Input::touchSupported() && engine::Input::touchCount() == 2; }

void ZQRotateARound::DragFunction(engine::Vector2 direction, float distance) {
    // two fingers are a pinch, not a turn
    if (TwoFingers()) return;
    const float dt = engine::Time::deltaTime();
    // With m_fDistMax 100, a sideways move of 50 gives rate 1; at dt 0.02 and speed 100 the yaw
    // changes by 2 degrees.
    const float rate = distance / m_fDistMax * 2;
    m_fYaw -= dt * (rate * direction.x * m_fSpeed);
    m_fPitch -= dt * (rate * direction.y * m_fSpeed);
    // Stops short of 90, where the view would run parallel to the up axis and LookAt would have no
    // clear orientation.
    if (m_fPitch > 89) m_fPitch = 89;
    if (m_fPitch <= -89) m_fPitch = -89;
}

void ZQRotateARound::UpdateData() {
    // Zooming first lets this call already place the actor at the new, clamped distance.
    TouchZoom();
    // Pitch is applied first, then yaw around the world's up axis. With both at 0 the actor sits
    // along the forward axis from the target.
    const engine::Quaternion turn = engine::Quaternion::AngleAxis(m_fYaw, engine::Vector3::up()) *
                                    engine::Quaternion::AngleAxis(m_fPitch, engine::Vector3::right());
    m_vDir = turn * engine::Vector3::forward();
    auto* actor = m_gActor.Get();
    auto* target = m_gTarget.Get();
    if (!actor || !target) throw engine::GameError("ZQRotateARound " + gameObject()->name() + ": no actor or target");
    const engine::Vector3 centre = target->transform().position();
    actor->transform().position(centre + m_vDir * m_fDist);
    actor->transform().LookAt(centre);
}

void ZQRotateARound::TouchZoom() {
    if (engine::Input::touchSupported()) {
        if (engine::Input::touchCount() == 2) {
            const engine::Touch a = engine::Input::GetTouch(0);
            const engine::Touch b = engine::Input::GetTouch(1);
            // Subtracting each finger's last movement gives the previous gap. From 100 to 120 the
            // difference is -20, so m_fDist shrinks by 20 * TouchZoomSpeed.
            const float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).Magnitude();
            const float now = (a.position - b.position).Magnitude();
            // spreading the fingers brings the actor closer
            m_fDist += (before - now) * TouchZoomSpeed;
        }
    } else {
        m_fDist -= engine::Input::GetAxis("Mouse ScrollWheel") * MouseZoomSpeed;
    }
    ClampDist();
}

void ZQRotateARound::Zoom(float deltaMagnitudeDiff, float speed) {
    // A positive difference moves the actor away, the same sign as in TouchZoom.
    m_fDist += deltaMagnitudeDiff * speed;
    ClampDist();
}

void ZQRotateARound::ClampDist() {
    if (m_fDist > m_fMaxDist) m_fDist = m_fMaxDist;
    // Tested last, so the minimum wins if the two limits ever cross.
    if (m_fDist < m_fMinDist) m_fDist = m_fMinDist;
}

ENGINE_NO_METHODS(ZQRotateARound)
