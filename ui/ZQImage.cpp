/*
 * Fetches sprites through ZQResourceManager and applies the design layout fields. Apply lays out
 * the control's own object, while ParentApply lays out the parent and then stretches the control
 * over it.
 */
#include "ui/ZQImage.h"

#include "data/ZQResourceManager.h"
#include "engine/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "ui/DesignLayout.h"

ENGINE_NO_METHODS(ZQImage)

// A missing manager, item or picture leaves the image empty.
void ZQImage::SetImageByID(int32_t ItemID) {
    ZQResourceManager* res = ZQResourceManager::Instance();
    sprite(ItemID != 0 && res ? res->GetItemSprite(ItemID) : nullptr);
}

void ZQImage::SetImage(const std::string& szfile, bool bImageSize) {
    ZQResourceManager* res = ZQResourceManager::Instance();
    sprite(res ? res->GetSprite(szfile) : nullptr);
    // A picture that was not found leaves the old size in place.
    if (bImageSize && sprite()) rectTransform()->sizeDelta({sprite()->rect.width, sprite()->rect.height});
}

void ZQImage::_Apply(engine::GameObject* object) {
    if (!object || !ZQDesignLayout::Place(*object, Pos, Size, true)) return;
    // The opacity goes to this control's own colour, even when the object laid out is the parent.
    if (sprite()) {
        engine::Color c = color();
        c.a = Opacity;
        color(c);
    }
}

void ZQImage::Apply() { _Apply(gameObject()); }

void ZQImage::ParentApply() {
    engine::Transform* parent = transform().parent();
    if (!parent) return;
    _Apply(parent->gameObject());
    rectTransform()->FillParent();
    transform().localScale({1, 1, 1});
}
