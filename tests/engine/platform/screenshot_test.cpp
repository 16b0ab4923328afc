/*
 * Renders a quad high on the screen, has the renderer write it to a PNG, and decodes that file
 * with stb_image to check size, row order and alpha. A second test gives a path that cannot be
 * written and checks the exception and its message. Both render a frame before they ask for the
 * screenshot.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include "tests/engine/platform/render_fixture.h"
#include "tests/support/temp_dir.h"

using engine::Color32;
using testing_support::Near;
using testing_support::Solid;

namespace {

class ScreenshotTest : public testing_support::RenderTest {};

TEST_F(ScreenshotTest, PngHasTheTopRowFirstAndIsOpaque) {
    const Color32 kQuad{250, 200, 0, 255};
    // Only the upper part of the screen shows the quad.
    AddQuad(Unlit(Solid(kQuad)), {0, 4, 0});
    Frame();
    testing_support::TempDataDir dir;
    std::string path = (dir / "shot.png").string();
    renderer.TakeScreenshot(path);

    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr);
    auto at = [&](int x, int yFromTop) {
        const stbi_uc* p = data + (static_cast<std::size_t>(yFromTop) * w + x) * 4;
        return Color32{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(w, 750);
    EXPECT_EQ(h, 1334);
    engine::Vec2 centre = Screen({0, 4, 0});
    // Screen positions count up from the bottom, decoded rows down from the top: y = 1000 in a
    // picture 1334 high is row 333.
    int fromTop = h - 1 - static_cast<int>(centre.y);
    EXPECT_TRUE(Near(at(375, fromTop), kQuad));
    // The mirrored row must show the background, so a picture stored upside down fails here.
    EXPECT_TRUE(Near(at(375, h - 1 - fromTop), kBackground));
    EXPECT_EQ(at(375, fromTop).a, 255);
    EXPECT_EQ(at(0, 0).a, 255);
    stbi_image_free(data);
}

TEST_F(ScreenshotTest, UnwritablePathThrowsNamingTheFile) {
    Frame();
    EXPECT_THROW(
        {
            try {
                renderer.TakeScreenshot("/nonexistent-folder/shot.png");
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("/nonexistent-folder/shot.png"), std::string::npos);
                // Rethrown so that EXPECT_THROW still sees the exception.
                throw;
            }
        },
        std::runtime_error);
}

}  // namespace
