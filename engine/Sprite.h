#pragma once
// Picture resources: textures, render textures, sprites cut from a texture,
// sprite atlases and fonts. Headless they are named stand-ins with the sizes
// the manifests under assets/Manifests give them (Manifests.h).
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/Pixels.h"

namespace engine {

// A rectangle in texture pixels, origin at the texture's bottom left.
struct SpriteRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const SpriteRect&) const = default;
};

// Nine-slice border in pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool operator==(const SpriteBorder&) const = default;
};

class Texture {
public:
    Texture() = default;
    Texture(std::string n, int w, int h) : name(std::move(n)), width(w), height(h) {}
    virtual ~Texture() = default;

    // The largest side a texture may have, in pixels.
    static constexpr int kMaxSide = 16384;

    std::string name;
    int width = 0;
    int height = 0;
};

// A texture a camera draws into; its surface exists once created (or once
// its pixels are first used). The pixels hold what was written into them
// (cleared or set, or the flat boxes a camera targeting it draws each frame,
// Camera::Render), transparent black at creation.
class RenderTexture : public Texture {
public:
    RenderTexture(int w, int h, int depthBits);

    int depth = 0;
    // False for a size below one pixel.
    bool Create();
    bool IsCreated() const { return created_; }
    // Drops the surface and its pixels.
    void Release();

    // The target that pixel reads (Texture2D::ReadPixels) take from; nothing
    // means the screen, where headless nothing is drawn.
    static std::shared_ptr<RenderTexture> active();
    static void active(std::shared_ptr<RenderTexture> rt);

    // The surface's pixels, as drawing would leave them. Outside the surface
    // a read gives transparent black and a write is dropped.
    Color GetPixel(int x, int y);
    void SetPixel(int x, int y, Color c);
    void Clear(Color c);
    const PixelBuffer& pixels();

private:
    bool created_ = false;
    PixelBuffer pixels_;
};

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;  // the whole page the sprite is cut from
    SpriteRect rect;
    Vector2 size;  // pixel size of the picture (the rect's width and height)
    SpriteBorder border;
};

class SpriteAtlas {
public:
    std::string name;
    std::vector<std::shared_ptr<Texture>> pages;

    // The sprite of that name (case-insensitive), or nothing.
    std::shared_ptr<Sprite> GetSprite(std::string_view spriteName) const;
    int spriteCount() const { return static_cast<int>(sprites_.size()); }
    // False when the atlas already holds a sprite of that name.
    bool Add(std::shared_ptr<Sprite> sprite);

private:
    std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;
};

struct Font {
    std::string name;
};

}  // namespace engine
