#include "engine/SpriteRenderer.h"

#include <cmath>

#include "engine/GameObject.h"

namespace engine {

ENGINE_NO_METHODS(SpriteRenderer)

Vector2 SpriteRenderer::SpriteSize() const { return sprite_ ? sprite_->size * (1.0f / kPixelsPerUnit) : Vector2{}; }

void SpriteRenderer::sprite(std::shared_ptr<Sprite> s) {
    sprite_ = std::move(s);
    if (drawMode_ == SpriteDrawMode::Simple) size_ = SpriteSize();
}

void SpriteRenderer::drawMode(SpriteDrawMode m) {
    drawMode_ = m;
    if (m == SpriteDrawMode::Simple) size_ = SpriteSize();
}

Bounds SpriteRenderer::bounds() const {
    const Transform& t = transform();
    Vector3 s = t.lossyScale();
    return {t.position(), {std::fabs(size_.x * s.x), std::fabs(size_.y * s.y), 0}};
}

}  // namespace engine
