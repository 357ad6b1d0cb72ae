#include "ui/DesignLayout.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/MainUI.h"

namespace ZQDesignLayout {

bool Place(engine::GameObject& g, engine::Vector2 pos, engine::Vector2 size, bool bCentreAnchors) {
    if (!(size.x > 0)) return false;
    constexpr float k = engine::Canvas::kDesignScale;
    // offsets the ancestors add, up to the UI root
    engine::Vector3 p;
    for (engine::Transform* t = g.transform().parent(); t; t = t->parent()) {
        if (t->gameObject()->GetComponent<MainUI>()) break;
        p = p + t->localPosition();
    }
    engine::RectTransform* rt = engine::RectTransform::Of(&g);
    // anchors first, so the position written last is the one that stays
    if (bCentreAnchors) {
        rt->anchorMin({0.5f, 0.5f});
        rt->anchorMax({0.5f, 0.5f});
    }
    rt->sizeDelta(size * k);
    g.transform().localScale({1, 1, 1});
    g.transform().localPosition({pos.x * k - engine::Canvas::kReferenceWidth * 0.5f + size.x * k / 2 - p.x,
                                 engine::Canvas::kReferenceHeight * 0.5f - pos.y * k - size.y * k / 2 - p.y, 0});
    return true;
}

}  // namespace ZQDesignLayout
