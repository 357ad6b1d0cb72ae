#pragma once
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace toollayout {

// Puts the object at (x, y) from its parent's top-left corner, w by h: the
// tool's panels sit side by side, so that none covers another's buttons.
inline void Place(engine::GameObject& g, float x, float y, float w, float h) {
    auto* rt = engine::RectTransform::Of(&g);
    rt->anchorMin({0, 1});
    rt->anchorMax({0, 1});
    rt->pivot({0, 1});
    rt->sizeDelta({w, h});
    rt->anchoredPosition({x, -y});
}

// The same as a view builder step: node.With(At(x, y, w, h)).
inline auto At(float x, float y, float w, float h) {
    return [=](engine::GameObject& g) { Place(g, x, y, w, h); };
}

}  // namespace toollayout
