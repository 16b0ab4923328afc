#pragma once
// The 2D layer the interface toolkit draws through: rectangles in screen pixels (origin bottom
// left, as touches), drawn over the 3D scene in the order they were asked for this frame.
// Calls only queue quads; the renderer draws and forgets them at the end of the frame.
#include <string_view>
#include <vector>

#include "engine/graphics/canvas_2d.h"
#include "engine/graphics/texture.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/platform/sdl/text_rasterizer.h"

namespace engine {

struct GuiQuad {
    Rect rect;           // screen pixels
    TexturePtr texture;  // null: plain colour
    Color color;         // multiplies the texture
    Rect uv;             // part of the texture, in texture coordinates
};

class Gui2D : public Canvas2D {
public:
    explicit Gui2D(std::string fontPath = TextRasterizer::kDefaultFont) : text_(std::move(fontPath)) {}

    // `texture` stretched over `rect`, tinted by `color`; `uv` picks a part of it (a sprite).
    void DrawQuad(Rect rect, TexturePtr texture, Color color, Rect uv = {0, 0, 1, 1});
    void DrawRect(Rect rect, Color color) override { DrawQuad(rect, nullptr, color); }
    // One line of `text` at `size` pixels, its line box's lower-left corner at `position`;
    // returns the box's width and height.
    Vec2 DrawText(std::string_view text, Vec2 position, int size, Color color) override;
    Vec2 MeasureText(std::string_view text, int size) override { return text_.Measure(text, size); }

    // For the renderer: this frame's quads, in drawing order; the queue starts empty again.
    std::vector<GuiQuad> TakeQuads();

private:
    TextRasterizer text_;
    std::vector<GuiQuad> quads_;
};

}  // namespace engine
