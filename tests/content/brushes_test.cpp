#include "content/brushes.h"

#include <gtest/gtest.h>

#include <cmath>

using content::Tool;

TEST(Brushes, OnePerToolInTheControllersOrderWithTheirSizes) {
    auto brushes = content::MakeBrushes();
    struct Case {
        Tool tool;
        int size;
    };
    for (Case c :
         {Case{Tool::Vacuum, 64}, Case{Tool::Washer, 96}, Case{Tool::Polisher, 96}, Case{Tool::Roller, 64}}) {
        const auto& b = brushes[static_cast<int>(c.tool)];
        EXPECT_EQ(b->width(), c.size) << b->name;
        EXPECT_EQ(b->height(), c.size) << b->name;
    }
}

// A stamp cleans under every brush pixel with red != 0 and gives it that red as alpha: the core
// must be fully lit, the rim fade, and nothing outside the disc may be lit.
TEST(Brushes, AreDiscsFullInTheCoreFadingAtTheRimAndDarkOutside) {
    for (const auto& b : content::MakeBrushes()) {
        SCOPED_TRACE(b->name);
        const int n = b->width();
        const float radius = n * 0.5f;
        auto red = [&](int x, int y) { return b->Row(y)[x].r; };
        EXPECT_EQ(red(n / 2, n / 2), 255);
        for (auto [x, y] : {std::pair{0, 0}, {n - 1, 0}, {0, n - 1}, {n - 1, n - 1}}) EXPECT_EQ(red(x, y), 0);
        int soft = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                engine::Color32 c = b->Row(y)[x];
                EXPECT_EQ(c.a, c.r);
                if (std::hypot(x + 0.5f - radius, y + 0.5f - radius) >= radius) {
                    EXPECT_EQ(c.r, 0);
                }
                soft += c.r > 0 && c.r < 255;
            }
        EXPECT_GT(soft, n);  // a ring of partial pixels, not a hard edge
        // Red never rises from the centre outwards along the middle row.
        for (int x = n / 2; x + 1 < n; ++x) EXPECT_GE(red(x, n / 2), red(x + 1, n / 2));
    }
}
