#pragma once
// A material: a named set of colour properties ("_Color", "_TintColor").
// Headless nothing is drawn with it; it only carries what game code reads
// and writes. Served by Resources under "Materials/".
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Math.h"

namespace engine {

class Material {
public:
    Material() = default;
    explicit Material(std::string n) : name(std::move(n)) {}

    std::string name;

    bool HasProperty(std::string_view property) const;
    // Clear (all zero) when the material has no such colour.
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color c);
    // The main colour, "_Color".
    Color color() const { return GetColor("_Color"); }
    void color(Color c) { SetColor("_Color", c); }

private:
    std::unordered_map<std::string, Color> colors_;
};

// The scene's render settings game code changes: the sky material.
class RenderSettings {
public:
    static std::shared_ptr<Material> skybox();
    static void skybox(std::shared_ptr<Material> m);
};

}  // namespace engine
