/*
 * Gives render textures a surface that is allocated late: reads, writes and clears go through
 * Create first, so the buffer matches the current width and height before it is used. One shared
 * slot holds the active target. Atlas sprites are stored and found under the same Resources::Key
 * of their name, so both sides must keep using it.
 */
#include "engine/Sprite.h"

#include "engine/Resources.h"

namespace engine {

RenderTexture::RenderTexture(int w, int h, int depthBits) : Texture("RenderTexture", w, h), depth(depthBits) {}

namespace {
std::shared_ptr<RenderTexture>& Active() {
    static std::shared_ptr<RenderTexture> rt;
    return rt;
}
}  // namespace

bool RenderTexture::Create() {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    // Calling this again at an unchanged size keeps the pixels, which is what lets every accessor
    // call it first.
    if (!created_ || pixels_.width() != width || pixels_.height() != height) pixels_.Resize(width, height);
    created_ = true;
    return true;
}

void RenderTexture::Release() {
    created_ = false;
    pixels_ = PixelBuffer();
}

std::shared_ptr<RenderTexture> RenderTexture::active() { return Active(); }
void RenderTexture::active(std::shared_ptr<RenderTexture> rt) { Active() = std::move(rt); }

Color RenderTexture::GetPixel(int x, int y) {
    if (!Create() || !pixels_.Contains(x, y)) return Color::clear();
    return pixels_.At(x, y).ToColor();
}

void RenderTexture::SetPixel(int x, int y, Color c) {
    if (Create() && pixels_.Contains(x, y)) pixels_.At(x, y) = Color32::From(c);
}

void RenderTexture::Clear(Color c) {
    if (Create()) pixels_.Fill(Color32::From(c));
}

const PixelBuffer& RenderTexture::pixels() {
    Create();
    return pixels_;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
    if (spriteName.empty()) return nullptr;
    auto it = sprites_.find(Resources::Key(spriteName));
    return it == sprites_.end() ? nullptr : it->second;
}

bool SpriteAtlas::Add(std::shared_ptr<Sprite> sprite) {
    if (!sprite || sprite->name.empty()) return false;
    // emplace leaves an existing entry alone, so the first sprite under a key stays.
    return sprites_.emplace(Resources::Key(sprite->name), std::move(sprite)).second;
}

}  // namespace engine
