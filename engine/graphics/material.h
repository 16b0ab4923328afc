#pragma once
// What a renderer draws a mesh with: a shader name and named properties. Textures are shared
// references (a copy of a material draws the same textures until one is replaced); colours
// and floats are values.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/graphics/texture.h"
#include "engine/math/color.h"

namespace engine {

class Material {
public:
    static constexpr const char* kMainTex = "_MainTex";
    static constexpr const char* kColor = "_Color";
    // The shader renderers draw through a coverage mask (the game's dirt layers), and the
    // property holding that mask.
    static constexpr const char* kMaskedShader = "DirtLayer";
    static constexpr const char* kMaskTex = "_DirtTexture";

    explicit Material(std::string shader = "Standard");

    std::string name;
    const std::string& shader() const { return shader_; }

    // Textures by property name; null when the property is unset.
    void SetTexture(const std::string& property, TexturePtr texture);
    TexturePtr GetTexture(std::string_view property) const;
    bool HasTexture(std::string_view property) const { return GetTexture(property) != nullptr; }
    TexturePtr mainTexture() const { return GetTexture(kMainTex); }
    void SetMainTexture(TexturePtr texture) { SetTexture(kMainTex, std::move(texture)); }

    // Colours by property name; white when unset, so an untinted material draws its texture.
    void SetColor(const std::string& property, Color c) { colors_[property] = c; }
    Color GetColor(std::string_view property) const;
    Color color() const { return GetColor(kColor); }
    void SetMainColor(Color c) { SetColor(kColor, c); }

    // Floats by property name; 0 when unset.
    void SetFloat(const std::string& property, float v) { floats_[property] = v; }
    float GetFloat(std::string_view property) const;

    const std::map<std::string, TexturePtr, std::less<>>& textures() const { return textures_; }

private:
    std::string shader_;
    std::map<std::string, TexturePtr, std::less<>> textures_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
