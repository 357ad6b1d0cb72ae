/*
 * Turns a design rectangle into a position and size on the UI surface, then gives the object the
 * graphic component that UIType asks for. DoFixPostion reuses components that are already there,
 * so running it again after changing the numbers updates the element instead of stacking
 * components.
 */
#include "ui/AutoImage.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/MainUI.h"
#include "ui/ZQButton.h"

ENGINE_METHODS(AutoImage, ENGINE_METHOD(AutoImage, DoFixPostion))

namespace {

template <class T>
T* Ensure(engine::GameObject& g) {
    if (T* t = g.GetComponent<T>()) return t;
    return g.AddComponent<T>();
}

}  // namespace

// only the editor keeps it; the running game has no use for it
void AutoImage::Awake() { engine::Destroy(this); }

void AutoImage::DoFixPostion() {
    engine::Log::Info("Fix Postion");
    engine::GameObject& g = *gameObject();
    engine::GameObject* former = g.parent();
    const MainUI* root = MainUI::Instance();
    // placed in the surface's own units, then handed back to its parent
    if (root) g.SetParent(root->gameObject());
    auto* rt = engine::RectTransform::Of(&g);
    // Doubles the half-scale units and moves the origin from the top left to the centre, with y
    // pointing up. Startx 100, Starty 50, Width 200 and Height 80 give (-560, 360), the middle of
    // the rectangle.
    rt->anchoredPosition({Width * 2 * 0.5f + Startx * 2 - 960, 540 - Height * 2 * 0.5f - Starty * 2});
    // RealWidth and RealHeight each replace the size only when not 0; the position above still
    // follows Width and Height.
    rt->sizeDelta({RealWidth != 0 ? RealWidth * 2 : Width * 2, RealHeight != 0 ? RealHeight * 2 : Height * 2});
    // Without a MainUI the object never changed parent, and the numbers apply relative to the
    // parent it has.
    if (root) g.SetParent(former);
    switch (UIType) {
        case UITYPE::SPRITE:
        case UITYPE::BUTTON: {
            auto* image = Ensure<engine::Image>(g);
            // Without a sprite, the object keeps its name and the image keeps whatever sprite it
            // had.
            if (m_kSprite) {
                image->sprite(m_kSprite);
                g.name(m_kSprite->name);
            }
            image->type(engine::Image::Type::Sliced);
            // Off for a plain sprite, so it does not block clicks meant for what lies behind it; a
            // button turns it back on below.
            image->raycastTarget(false);
            if (UIType == UITYPE::BUTTON) {
                image->raycastTarget(true);
                Ensure<ZQButton>(g);
            }
            break;
        }
        case UITYPE::RAWIMAGE: Ensure<engine::RawImage>(g)->raycastTarget(false); break;
        case UITYPE::TEXT: {
            auto* text = Ensure<engine::Text>(g);
            text->raycastTarget(false);
            text->resizeTextForBestFit(true);
            text->color(Color);
            text->alignment(engine::TextAnchor::MiddleCenter);
            break;
        }
        case UITYPE::NONE: break;
    }
}
