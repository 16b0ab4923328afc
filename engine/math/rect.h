#pragma once
#include "engine/math/vector.h"

namespace engine {

// An axis-aligned rectangle given by its lower corner and size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

// Integer pixel rectangle, half-open: [x0, x1) x [y0, y1). Empty when x1 <= x0 or y1 <= y0.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    constexpr bool Empty() const { return x1 <= x0 || y1 <= y0; }
    constexpr int Width() const { return x1 - x0; }
    constexpr int Height() const { return y1 - y0; }
    constexpr PixelRect Union(const PixelRect& o) const {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        return {x0 < o.x0 ? x0 : o.x0, y0 < o.y0 ? y0 : o.y0, x1 > o.x1 ? x1 : o.x1, y1 > o.y1 ? y1 : o.y1};
    }
    constexpr bool operator==(const PixelRect&) const = default;
};

}  // namespace engine
