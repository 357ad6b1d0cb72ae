#include "engine/Sprite.h"

#include "engine/Resources.h"

namespace engine {

RenderTexture::RenderTexture(int w, int h, int depthBits) : Texture("RenderTexture", w, h), depth(depthBits) {}

bool RenderTexture::Create() {
    if (width <= 0 || height <= 0) return false;
    created_ = true;
    return true;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
    if (spriteName.empty()) return nullptr;
    auto it = sprites_.find(Resources::Key(spriteName));
    return it == sprites_.end() ? nullptr : it->second;
}

bool SpriteAtlas::Add(std::shared_ptr<Sprite> sprite) {
    if (!sprite || sprite->name.empty()) return false;
    return sprites_.emplace(Resources::Key(sprite->name), std::move(sprite)).second;
}

}  // namespace engine
