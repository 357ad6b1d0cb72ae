#pragma once
// Renderers: components that would draw their object with materials. Headless
// nothing is drawn; they carry the materials, the per-renderer property block
// and the bounds that game code reads and writes.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Math.h"

namespace engine {

// An axis-aligned box in world units.
struct Bounds {
    Vector3 center;
    Vector3 size;
    Bounds() = default;
    Bounds(Vector3 c, Vector3 s) : center(c), size(s) {}
    Vector3 extents() const { return size * 0.5f; }
    Vector3 min() const { return center - extents(); }
    Vector3 max() const { return center + extents(); }
    bool Contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    bool operator==(const Bounds&) const = default;
};

// Per-renderer overrides of material colours ("_Black", "_Color"): a
// renderer keeps a copy of the block last set on it.
class MaterialPropertyBlock {
public:
    bool isEmpty() const { return colors_.empty(); }
    bool HasColor(std::string_view property) const;
    // Clear (all zero) when the block has no such colour.
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color c);
    void Clear() { colors_.clear(); }

private:
    std::unordered_map<std::string, Color> colors_;
};

class Renderer : public Component {
    ENGINE_COMPONENT(Renderer, Component)
public:
    Renderer() = default;
    Renderer(const Renderer& o);

    // The shared material (the first slot), and every slot.
    std::shared_ptr<Material> sharedMaterial() const;
    void sharedMaterial(std::shared_ptr<Material> m);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void sharedMaterials(std::vector<std::shared_ptr<Material>> ms);

    // This renderer's own material: on first use a copy of the shared one
    // ("<name> (Instance)", or a new "Default-Material" when there is none)
    // replaces it, so changes stay on this renderer.
    Material* material();
    void material(std::shared_ptr<Material> m) { sharedMaterial(std::move(m)); }
    std::vector<Material*> materials();

    // Replaces this renderer's block by a copy of the given one; an empty
    // block removes it.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    // Fills the block with this renderer's (empty when none was set).
    void GetPropertyBlock(MaterialPropertyBlock& block) const;
    bool HasPropertyBlock() const { return !block_.isEmpty(); }

    // World-space box around what the renderer draws; a plain renderer
    // draws a point at its object.
    virtual Bounds bounds() const;

private:
    Material* Own(std::size_t slot);

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;  // the slot holds this renderer's own copy
    MaterialPropertyBlock block_;
};

// Draws a mesh (a skeleton's, for instance). Its mesh bounds are set by
// whoever builds the mesh; zero by default.
class MeshRenderer : public Renderer {
    ENGINE_COMPONENT(MeshRenderer, Renderer)
public:
    Bounds localBounds() const { return localBounds_; }
    void localBounds(Bounds b) { localBounds_ = b; }
    Bounds bounds() const override;

private:
    Bounds localBounds_;
};

}  // namespace engine
