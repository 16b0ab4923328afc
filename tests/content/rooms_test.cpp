#include "content/rooms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

// Mean colour step between two columns (or rows) of a texture.
double Step(const engine::Texture& t, int a, int b, bool columns) {
    double sum = 0;
    const int n = columns ? t.height() : t.width();
    for (int i = 0; i < n; ++i) {
        engine::Color32 p = columns ? t.Row(i)[a] : t.Row(a)[i], q = columns ? t.Row(i)[b] : t.Row(b)[i];
        sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
    return sum / n;
}

}  // namespace

// Across the wrap the colour steps no more than at the few sharpest edges inside the texture
// (board and tile joints): a seam of untiled noise would stand out above all of them.
TEST(Rooms, FloorsTileWithoutSeams) {
    for (const content::RoomArt& room : content::MakeRooms(4, 256)) {
        SCOPED_TRACE(room.name);
        const engine::Texture& f = *room.floor;
        EXPECT_EQ(f.wrapMode, engine::WrapMode::Repeat);
        for (bool columns : {true, false}) {
            const int n = columns ? f.width() : f.height();
            std::vector<double> inside;
            for (int i = 0; i + 1 < n; ++i) inside.push_back(Step(f, i, i + 1, columns));
            std::sort(inside.rbegin(), inside.rend());
            EXPECT_LE(Step(f, n - 1, 0, columns), inside[2] * 1.1 + 1) << (columns ? "columns" : "rows");
        }
    }
}

TEST(Rooms, AtLeastThreeDistinctRoomsAndBackgroundColours) {
    auto rooms = content::MakeRooms(4, 128);
    std::set<std::string> names;
    for (const auto& r : rooms) {
        names.insert(r.name);
        EXPECT_GT(r.floorTileSize, 0);
        EXPECT_EQ(r.wall.a, 1);
    }
    EXPECT_GE(names.size(), 3u);
    auto colours = content::BackgroundColors();
    std::set<std::uint32_t> distinct;
    for (engine::Color c : colours) {
        EXPECT_EQ(c.a, 1);
        engine::Color32 b = c.To32();
        distinct.insert(b.r | b.g << 8 | b.b << 16);
    }
    EXPECT_GE(distinct.size(), 3u);
}
