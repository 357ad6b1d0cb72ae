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

class Texture;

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

    // Texture properties ("_MainTex", "_DecalTex"); nothing when unset.
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void mainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

private:
    std::unordered_map<std::string, Color> colors_;
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
};

// The scene's render settings game code changes: the sky material.
class RenderSettings {
public:
    static std::shared_ptr<Material> skybox();
    static void skybox(std::shared_ptr<Material> m);
};

}  // namespace engine
