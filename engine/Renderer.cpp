/*
 * Keeps a renderer's material slots, its property block and its bounds. Setting a shared material
 * puts it in a slot as it is; asking for material() or materials() goes through Own, which swaps
 * the slot's content for a private copy the first time. The flags in owned_ run parallel to
 * materials_, so every change to one must be matched in the other.
 */
#include "engine/Renderer.h"

#include <cmath>

#include "engine/GameObject.h"

namespace engine {

ENGINE_NO_METHODS(Renderer)
ENGINE_NO_METHODS(MeshRenderer)

bool MaterialPropertyBlock::HasColor(std::string_view property) const {
    return colors_.count(std::string(property)) != 0;
}

Color MaterialPropertyBlock::GetColor(std::string_view property) const {
    auto it = colors_.find(std::string(property));
    return it == colors_.end() ? Color::clear() : it->second;
}

void MaterialPropertyBlock::SetColor(std::string_view property, Color c) { colors_[std::string(property)] = c; }

// A copy shares the materials, own copies included, until it makes its own.
Renderer::Renderer(const Renderer& o)
    : Component(o), materials_(o.materials_), owned_(o.materials_.size(), false), block_(o.block_) {}

std::shared_ptr<Material> Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

void Renderer::sharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) {
        materials_.push_back(std::move(m));
        owned_.push_back(false);
    } else {
        // Clearing the flag makes the next material() copy the new material instead of handing out
        // the shared one for editing.
        materials_[0] = std::move(m);
        owned_[0] = false;
    }
}

void Renderer::sharedMaterials(std::vector<std::shared_ptr<Material>> ms) {
    materials_ = std::move(ms);
    owned_.assign(materials_.size(), false);
}

// The slot must exist. The returned pointer is not owning: the slot holds the copy, so replacing
// the slot's material may end its life.
Material* Renderer::Own(std::size_t slot) {
    if (!owned_[slot]) {
        const auto& shared = materials_[slot];
        std::shared_ptr<Material> copy;
        if (shared) {
            copy = std::make_shared<Material>(*shared);
            copy->name = shared->name + " (Instance)";
        } else {
            copy = std::make_shared<Material>("Default-Material");
            copy->color(Color::white());
        }
        materials_[slot] = std::move(copy);
        owned_[slot] = true;
    }
    return materials_[slot].get();
}

Material* Renderer::material() {
    if (materials_.empty()) {
        // An empty renderer gains a null slot, which Own then fills with the default material.
        materials_.push_back(nullptr);
        owned_.push_back(false);
    }
    return Own(0);
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    for (std::size_t i = 0; i < materials_.size(); ++i) out.push_back(Own(i));
    return out;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }

Bounds Renderer::bounds() const { return {transform().position(), {}}; }

Bounds MeshRenderer::bounds() const {
    const Transform& t = transform();
    // A mirrored object has a negative scale, and fabs keeps the size positive: size 2 at scale -3
    // gives 6.
    Vector3 s = t.lossyScale();
    Vector3 size{std::fabs(localBounds_.size.x * s.x), std::fabs(localBounds_.size.y * s.y),
                 std::fabs(localBounds_.size.z * s.z)};
    return {t.TransformPoint(localBounds_.center), size};
}

}  // namespace engine
