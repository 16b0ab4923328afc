#include "content/app_icon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "tests/content/pixels.h"

using content::AppIconPainter;
using content::IconShape;

namespace {

// The backdrop is dark blue wherever it shows; the rug, its dust and the machine are not.
bool Backdrop(engine::Color32 c) {
    return c.b >= c.r && c.b >= c.g && c.r < 80;
}

// Distance of a pixel's centre from the icon's middle, as a share of the width.
float FromMiddle(int x, int y, int size) {
    return std::hypot((x + 0.5f) / size - 0.5f, (y + 0.5f) / size - 0.5f);
}

}  // namespace

TEST(AppIcon, EachShapeCoversWhatItsOutlineKeeps) {
    const AppIconPainter painter;
    constexpr int kSize = 96;
    for (IconShape shape : {IconShape::Rounded, IconShape::Maskable, IconShape::Square}) {
        SCOPED_TRACE(static_cast<int>(shape));
        const auto icon = painter.Draw(kSize, shape);
        ASSERT_EQ(icon->width(), kSize);
        ASSERT_EQ(icon->height(), kSize);
        const bool rounded = shape == IconShape::Rounded;
        // Corners: cut away from the rounded one, opaque backdrop on the others.
        for (auto [x, y] : {std::pair{0, 0}, {kSize - 1, 0}, {0, kSize - 1}, {kSize - 1, kSize - 1}}) {
            const engine::Color32 corner = icon->Row(y)[x];
            EXPECT_EQ(corner.a, rounded ? 0 : 255) << x << "," << y;
            EXPECT_TRUE(rounded || Backdrop(corner)) << x << "," << y;
        }
        int opaque = 0;
        for (const engine::Color32& c : icon->Pixels()) opaque += c.a == 255;
        EXPECT_EQ(opaque == kSize * kSize, !rounded) << opaque;
        // The middle holds the picture: the red machine sits there.
        const engine::Color32 middle = icon->Row(kSize / 2)[kSize / 2 - 4];
        EXPECT_GT(middle.r, 2 * middle.b) << int(middle.r) << " " << int(middle.g) << " " << int(middle.b);
        EXPECT_TRUE(testing_support::SamePixels(*icon, *painter.Draw(kSize, shape)));
    }
}

// Launchers cut a maskable icon to their own outline, at worst a circle of the safe zone: the
// rug and the machine must lie wholly inside it, only the backdrop outside.
TEST(AppIcon, MaskableKeepsThePictureInsideTheSafeZone) {
    const AppIconPainter painter;
    constexpr int kSize = 128;
    const auto icon = painter.Draw(kSize, IconShape::Maskable);
    int outside = 0, pictureOutside = 0, pictureInside = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool inside = FromMiddle(x, y, kSize) <= content::kMaskableSafeZone / 2;
            const bool picture = !Backdrop(icon->Row(y)[x]);
            outside += !inside;
            pictureOutside += !inside && picture;
            pictureInside += inside && picture;
        }
    EXPECT_GT(outside, 0);
    EXPECT_EQ(pictureOutside, 0);
    // ...and fills it well, not a speck in the middle.
    EXPECT_GT(pictureInside, 0.4 * 3.14159 * std::pow(kSize * content::kMaskableSafeZone / 2, 2));
}

TEST(AppIcon, RefusesSizesOutOfRange) {
    const AppIconPainter painter;
    for (int size : {0, -16, 4097})
        EXPECT_THROW(painter.Draw(size, IconShape::Rounded), std::invalid_argument) << size;
}
