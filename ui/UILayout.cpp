/*
 * Run places the object and records its sprite's name; Start loads the sprite by that name and
 * destroys this component, not the object.
 */
#include "ui/UILayout.h"

#include "data/ZQResourceManager.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"
#include "ui/DesignLayout.h"

ENGINE_NO_METHODS(UILayout)

void UILayout::Run() {
    ZQDesignLayout::Place(*gameObject(), Pos, Size, false);
    auto* image = GetComponent<engine::Image>();
    if (!image) return;
    szImage = image->sprite() ? image->sprite()->name : std::string();
    // An Opacity of 0 means unset and leaves the image's own alpha.
    if (Opacity > 0) {
        engine::Color c = image->color();
        c.a = Opacity;
        image->color(c);
    }
}

void UILayout::Start() {
    auto* image = GetComponent<engine::Image>();
    ZQResourceManager* res = ZQResourceManager::Instance();
    if (image && !szImage.empty() && res) image->sprite(res->GetSprite(szImage));
    engine::Destroy(this);
}
