/*
 * Measures the canvas above an object; both height functions go through SizeAbove, so a null
 * object or absent canvas gives 0.
 */
#include "ui/UISurface.h"

#include "engine/ui/Canvas.h"
#include "ui/MainUI.h"

namespace UISurface {

engine::Vector2 SizeAbove(const engine::GameObject* g) {
    const engine::Canvas* canvas = g ? g->GetComponentInParent<engine::Canvas>() : nullptr;
    return canvas ? canvas->size() : engine::Vector2{};
}

float HeightAbove(const engine::GameObject* g) { return SizeAbove(g).y; }

float RootHeight() {
    const MainUI* root = MainUI::Instance();
    return root ? HeightAbove(root->gameObject()) : 0.0f;
}

}  // namespace UISurface
