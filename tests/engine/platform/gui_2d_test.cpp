/*
 * Queues rectangles, textured quads and text on the renderer's 2D layer, draws a frame offscreen
 * and reads pixels back from the screenshot. Draw calls only take effect in the next Frame(),
 * which also uses them up, so each test queues first and captures afterwards. Coordinates count
 * upwards from the bottom left in both the calls and the image.
 */
#include <gtest/gtest.h>

#include "tests/engine/platform/render_fixture.h"

using engine::Color32;
using testing_support::Near;
using testing_support::RegionNear;

namespace {

class Gui2DTest : public testing_support::RenderTest {};

TEST_F(Gui2DTest, RectangleIsPlacedInScreenPixelsFromTheBottomLeft) {
    renderer.gui().DrawRect({10, 20, 100, 50}, {1, 0, 1, 1});
    engine::Screenshot image = Frame();
    // The rectangle covers x 10 to 110 and y 20 to 70, so this is its centre; the next two points
    // lie 5 pixels outside its left and top edges.
    EXPECT_TRUE(RegionNear(image, 60, 45, {255, 0, 255, 255}));
    EXPECT_TRUE(Near(image.At(5, 45), kBackground));
    EXPECT_TRUE(Near(image.At(60, 75), kBackground));
}

TEST_F(Gui2DTest, QuadsAreDrawnOnlyInTheFrameThatAskedForThem) {
    renderer.gui().DrawRect({0, 0, 50, 50}, {1, 1, 1, 1});
    Frame();
    // The first Frame() used up the quad, so this second one must show bare background.
    EXPECT_TRUE(Near(Frame().At(25, 25), kBackground));
}

TEST_F(Gui2DTest, LaterQuadsCoverEarlierOnes) {
    auto texture = testing_support::Solid({0, 0, 255, 255});
    renderer.gui().DrawQuad({0, 0, 100, 100}, texture, {1, 1, 1, 1});
    renderer.gui().DrawRect({0, 0, 50, 50}, {1, 0, 0, 1});
    engine::Screenshot image = Frame();
    EXPECT_TRUE(Near(image.At(25, 25), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(image.At(75, 75), {0, 0, 255, 255}));
}

TEST_F(Gui2DTest, TextIsDrawnInItsColourInsideItsBox) {
    engine::Vec2 box = renderer.gui().DrawText("Hello 123", {100, 600}, 48, {1, 1, 0, 1});
    engine::Screenshot image = Frame();
    ASSERT_GT(box.x, 100);
    ASSERT_GT(box.y, 40);
    EXPECT_EQ(box.x, renderer.gui().MeasureText("Hello 123", 48).x);
    int inked = 0, outside = 0;
    for (int y = 590; y < 600 + box.y + 10; ++y)
        for (int x = 90; x < 100 + box.x + 10; ++x) {
            // The scan reaches 10 pixels past the box on every side to catch spilled glyphs.
            // Blended edge pixels count as neither ink nor background, so inside the box they are
            // ignored, but outside any trace counts.
            bool inBox = x >= 100 && x < 100 + box.x && y >= 600 && y < 600 + box.y;
            bool ink = Near(image.At(x, y), {255, 255, 0, 255}, 10);
            inked += inBox && ink;
            outside += !inBox && !Near(image.At(x, y), kBackground);
        }
    EXPECT_GT(inked, 200);
    EXPECT_EQ(outside, 0);
}

TEST_F(Gui2DTest, MissingFontThrowsNamingIt) {
    engine::Gui2D gui("/nonexistent/font.ttf");
    EXPECT_THROW(
        {
            try {
                gui.DrawText("x", {0, 0}, 12, {1, 1, 1, 1});
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("/nonexistent/font.ttf"), std::string::npos);
                // Rethrowing lets EXPECT_THROW see the exception after its message has been
                // checked.
                throw;
            }
        },
        std::runtime_error);
}

}  // namespace
