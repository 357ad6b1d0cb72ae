#include "engine/Material.h"

namespace engine {

bool Material::HasProperty(std::string_view property) const { return colors_.count(std::string(property)) != 0; }

Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(std::string(property));
    return it == colors_.end() ? Color::clear() : it->second;
}

void Material::SetColor(std::string_view property, Color c) { colors_[std::string(property)] = c; }

namespace {
std::shared_ptr<Material> g_skybox;
}

std::shared_ptr<Material> RenderSettings::skybox() { return g_skybox; }

void RenderSettings::skybox(std::shared_ptr<Material> m) { g_skybox = std::move(m); }

}  // namespace engine
