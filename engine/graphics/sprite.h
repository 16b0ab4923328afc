#pragma once
// A picture cut from a texture, as interface images and inline text icons draw it.
#include <memory>
#include <string>

#include "engine/graphics/texture.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

struct Sprite {
    std::string name;
    TexturePtr texture;      // the texture the picture is cut from
    Rect rect{};             // the picture's pixels in the texture, origin bottom left
    Vec2 pivot{0.5f, 0.5f};  // the point the sprite is placed by, as a fraction of rect
    float pixelsPerUnit = 100;

    // The whole of `texture`, pivoted at its centre.
    static std::shared_ptr<Sprite> Create(TexturePtr texture, std::string name = {});
    static std::shared_ptr<Sprite> Create(TexturePtr texture, Rect rect, Vec2 pivot, std::string name = {});

    // rect in texture coordinates (0..1), for drawing.
    Rect UvRect() const;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
