/*
 * Stores a material's colours and textures in two separate maps by property name; reading an unset
 * name gives a fallback and adds nothing. The sky material is one pointer shared by the whole
 * process.
 */
#include "engine/Material.h"

namespace engine {

bool Material::HasProperty(std::string_view property) const {
    // The maps are keyed by std::string, so the view is copied into one for the lookup.
    const std::string key(property);
    return colors_.count(key) != 0 || textures_.count(key) != 0;
}

Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(std::string(property));
    return it == colors_.end() ? Color::clear() : it->second;
}

void Material::SetColor(std::string_view property, Color c) { colors_[std::string(property)] = c; }

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    auto it = textures_.find(std::string(property));
    return it == textures_.end() ? nullptr : it->second;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    textures_[std::string(property)] = std::move(texture);
}

namespace {
std::shared_ptr<Material> g_skybox;
}

std::shared_ptr<Material> RenderSettings::skybox() { return g_skybox; }

void RenderSettings::skybox(std::shared_ptr<Material> m) { g_skybox = std::move(m); }

}  // namespace engine
