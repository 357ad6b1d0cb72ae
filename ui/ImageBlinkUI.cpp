/*
 * Fades the image from the colour it had when enabled to m_kColor2 while scaling the object, then
 * jumps back and repeats every m_fLifetime seconds.
 */
#include "ui/ImageBlinkUI.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"

void ImageBlinkUI::OnEnable() {
    m_fstart = engine::Time::time();
    if (const auto* image = GetComponent<engine::Image>()) m_kColor1 = image->color();
}

void ImageBlinkUI::Update() {
    const float now = engine::Time::time();
    const float t = (now - m_fstart) / m_fLifetime;
    // the next frame starts a new cycle
    if (t > 1) m_fstart = now;
    const float c = std::clamp(t, 0.0f, 1.0f);
    const engine::Color& a = m_kColor1;
    const engine::Color& b = m_kColor2;
    if (auto* image = GetComponent<engine::Image>())
        image->color({a.r + (b.r - a.r) * c, a.g + (b.g - a.g) * c, a.b + (b.b - a.b) * c, a.a + (b.a - a.a) * c});
    // m_EndSize is the amount added over a cycle, not the final scale: a start of 1 and an end of
    // 0.5 reach 1.5.
    const float s = m_StartSize + t * m_EndSize;
    transform().localScale({s, s, s});
}

ENGINE_NO_METHODS(ImageBlinkUI)
