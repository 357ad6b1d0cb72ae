/*
 * Keeps the drawn size in step with the sprite in Simple mode and lists enabled renderers for
 * Shown. A renderer's slot_ is its index in that shared list, or -1 outside it; OnEnable and
 * OnDisable must change both together.
 */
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

namespace {
// kept for the whole run: renderers still go after static state is torn down
std::vector<SpriteRenderer*>& ShownList() {
    static auto* list = new std::vector<SpriteRenderer*>();
    return *list;
}
}  // namespace

SpriteRenderer::SpriteRenderer(const SpriteRenderer& o)
    : Renderer(o), sprite_(o.sprite_), drawMode_(o.drawMode_), size_(o.size_), color_(o.color_) {}

// A renderer destroyed while listed would leave a dangling pointer behind.
SpriteRenderer::~SpriteRenderer() { OnDisable(); }

std::vector<SpriteRenderer*> SpriteRenderer::Shown() {
    std::vector<SpriteRenderer*> out;
    for (SpriteRenderer* r : ShownList())
        if (r->isActiveAndEnabled()) out.push_back(r);
    return out;
}

void SpriteRenderer::OnEnable() {
    if (slot_ >= 0) return;
    slot_ = static_cast<int>(ShownList().size());
    ShownList().push_back(this);
}

void SpriteRenderer::OnDisable() {
    if (slot_ < 0) return;
    auto& list = ShownList();
    // The last entry fills the gap, so removal needs no search or shifting, but the order changes:
    // taking B from [A, B, C] leaves [A, C], and C's slot_ becomes 1.
    list[static_cast<std::size_t>(slot_)] = list.back();
    list[static_cast<std::size_t>(slot_)]->slot_ = slot_;
    list.pop_back();
    slot_ = -1;
}

Bounds SpriteRenderer::bounds() const {
    const Transform& t = transform();
    Vector3 s = t.lossyScale();
    return {t.position(), {std::fabs(size_.x * s.x), std::fabs(size_.y * s.y), 0}};
}

}  // namespace engine
