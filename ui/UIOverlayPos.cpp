/*
 * Places a UI element over a world object each frame. SetAnchor must run before OnAlways, which
 * adds its offset into m_vPos; Update then jumps or glides there.
 */
#include "ui/UIOverlayPos.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "ui/UISurface.h"

ENGINE_NO_METHODS(UIOverlayPos)

void UIOverlayPos::Update() {
    if (!m_gTarget) return;
    SetAnchor();
    OnAlways();
    auto* rt = engine::RectTransform::Of(gameObject());
    if (m_bFollow) {
        // Exponential easing keeps the glide alike at different frame rates: speed 10 over 0.1 s
        // covers about 0.63 of the gap.
        const float k = std::clamp(1.0f - std::exp(-m_fSpeed * engine::Time::deltaTime()), 0.0f, 1.0f);
        const engine::Vector2 at = rt->anchoredPosition();
        rt->anchoredPosition(at + (m_vPos - at) * k);
    } else {
        rt->anchoredPosition(m_vPos);
    }
}

void UIOverlayPos::SetAnchor() {
    const engine::Vector2 size = engine::RectTransform::Of(gameObject())->rect().size();
    const float hw = 0.5f * size.x, hh = 0.5f * size.y;
    // columns: left edge on the point, centre, right edge; rows likewise
    static constexpr float kX[] = {1, 0, -1, 1, 0, -1, 1, 0, -1};
    static constexpr float kY[] = {-1, -1, -1, 0, 0, 0, 1, 1, 1};
    const int a = static_cast<int>(UIAnchor);
    if (a < 0 || a > 8) return;
    Xanchor = kX[a] * hw;
    Yanchor = kY[a] * hh;
}

void UIOverlayPos::OnAlways() {
    engine::Camera* cam = engine::Camera::main();
    engine::GameObject* target = m_gTarget.Get();
    // Without a camera or target m_vPos keeps its last value.
    if (!cam || !target) return;
    const engine::Vector3 v = cam->WorldToViewportPoint(target->transform().position() + engine::Vector3{Xcor, Ycor, Zcor});
    const engine::Vector2 surface = UISurface::SizeAbove(gameObject());
    const float W = surface.x, H = surface.y;
    // Viewport fractions become units from the canvas centre: 0.75 of a width of 1000 gives 750 -
    // 500 = 250.
    m_vPos = {Xoff + Xanchor + v.x * W - W / 2, Yoff + Yanchor + v.y * H - H / 2};
}
