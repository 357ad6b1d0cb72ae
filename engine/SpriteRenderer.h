#pragma once
// Draws a sprite in the world: whole (Simple), nine-sliced to a size
// (Sliced) or repeated over a size (Tiled), tinted by a colour. A sprite is
// 100 pixels to the world unit.
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };

class SpriteRenderer : public Renderer {
    ENGINE_COMPONENT(SpriteRenderer, Renderer)
public:
    static constexpr float kPixelsPerUnit = 100;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    // In Simple mode the size follows the new sprite.
    void sprite(std::shared_ptr<Sprite> s);
    SpriteDrawMode drawMode() const { return drawMode_; }
    void drawMode(SpriteDrawMode m);
    // World size drawn: the sprite's own in Simple mode, the set one in the others.
    Vector2 size() const { return size_; }
    void size(Vector2 s) { size_ = s; }
    Color color() const { return color_; }
    void color(Color c) { color_ = c; }

    // The drawn size (times the object's scale) around the object.
    Bounds bounds() const override;

    // The sprite renderers enabled on active objects: what a camera draws,
    // found without walking the scene.
    static std::vector<SpriteRenderer*> Shown();
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer& o);
    ~SpriteRenderer() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 SpriteSize() const;

    std::shared_ptr<Sprite> sprite_;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vector2 size_;
    Color color_ = Color::white();
    int slot_ = -1;  // place in the shown list; a copy starts outside it
};

}  // namespace engine
