#pragma once
// Drawing in screen pixels over the 3D scene (origin bottom left, as touches), for code that
// must not know the platform. What is drawn shows in this frame only: ask again every frame.
// Headless runs have no canvas; Of() answers null and nothing needs drawing.
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

class Engine;

class Canvas2D {
public:
    virtual ~Canvas2D() = default;

    virtual void DrawRect(Rect pixels, Color color) = 0;
    // One line of `text` at `sizePixels`, its line box's lower-left corner at `bottomLeft`;
    // returns the box's width and height.
    virtual Vec2 DrawText(std::string_view text, Vec2 bottomLeft, int sizePixels, Color color) = 0;
    virtual Vec2 MeasureText(std::string_view text, int sizePixels) = 0;
    // `text` centred in `box` both ways.
    void DrawTextCentred(std::string_view text, Rect box, int sizePixels, Color color);

    // The canvas drawn over `engine`'s frames, or null when nothing draws them.
    static Canvas2D* Of(const Engine& engine);
    // For renderers: `canvas` is drawn over `engine`'s frames until Detach.
    static void Attach(const Engine& engine, Canvas2D& canvas);
    static void Detach(const Engine& engine);
};

}  // namespace engine
