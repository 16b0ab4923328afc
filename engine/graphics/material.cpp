/*
 * Stores shader properties by name, with lookups that fall back to a default and never add an
 * entry.
 */
#include "engine/graphics/material.h"

namespace engine {

Material::Material(std::string shader) : shader_(std::move(shader)) {}

void Material::SetTexture(const std::string& property, TexturePtr texture) {
    // Null removes the entry, so textures() lists only properties that really have a texture.
    if (texture)
        textures_[property] = std::move(texture);
    else
        textures_.erase(property);
}

TexturePtr Material::GetTexture(std::string_view property) const {
    // The map's transparent comparison lets a string_view be looked up without building a string.
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::White() : it->second;
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.f : it->second;
}

}  // namespace engine
