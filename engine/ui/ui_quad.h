#pragma once
// One textured rectangle of the interface, as the renderer's 2D layer draws it.
#include "engine/graphics/texture.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"

namespace engine {

struct UiQuad {
    Rect screen{};                 // screen pixels, origin bottom left
    TexturePtr texture;            // null: a plain colour
    Rect uv{0, 0, 1, 1};           // part of the texture, in texture coordinates (v up)
    Color color = Color::White();  // multiplies the texture
};

}  // namespace engine
