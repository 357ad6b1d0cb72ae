/*
 * Awake records the designed position and height, and Run computes the stretched ones from those
 * records. Running it again therefore does not add the extra height twice.
 */
#include "ui/FixUI.h"

#include "data/ZQGlobal.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "lib/ZQWhole.h"
#include "ui/UISurface.h"

ENGINE_METHODS(FixUI, ENGINE_METHOD(FixUI, Run))

void FixUI::Awake() {
    const auto* rt = engine::RectTransform::Of(gameObject());
    PosY = rt->anchoredPosition().y;
    SizeY = rt->sizeDelta().y;
}

// Negative on a surface shorter than the design, which makes Run shrink the element.
int FixUI::GetDeltaHeightUI() const {
    const int H = ZQWhole::ToInt(UISurface::RootHeight());
    return H == 0 ? 0 : H - ZQGlobal::ScreenY;
}

void FixUI::Run() {
    const int delta = GetDeltaHeightUI();
    const engine::GameObject* parent = gameObject()->parent();
    const int half = ZQWhole::ToInt(UISurface::HeightAbove(parent)) / 2;
    auto* rt = engine::RectTransform::Of(gameObject());
    const float height = SizeY + static_cast<float>(delta);
    engine::Vector2 size = rt->sizeDelta();
    size.y = height;
    rt->sizeDelta(size);
    engine::Vector2 pos = rt->anchoredPosition();
    // Pinned, with half 1170, FixPosY 1060 and height 920, y is 110 - 460 = -350. Otherwise the
    // element moves down by half the extra height.
    pos.y = FixFlag ? static_cast<float>(half - FixPosY) + height * -0.5f : PosY - static_cast<float>(delta / 2);
    rt->anchoredPosition(pos);
}
