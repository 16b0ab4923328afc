#pragma once
// Pixel comparisons for the art tests.
#include <cstdlib>

#include "engine/graphics/texture.h"

namespace testing_support {

inline bool SamePixels(const engine::Texture& a, const engine::Texture& b) {
    auto pa = a.Pixels(), pb = b.Pixels();
    return a.width() == b.width() && a.height() == b.height() && std::equal(pa.begin(), pa.end(), pb.begin());
}

// Mean absolute difference per channel (0-255) over all pixels, colours weighted by alpha so
// that hidden colours under transparency do not count.
inline double MeanDifference(const engine::Texture& a, const engine::Texture& b) {
    auto pa = a.Pixels(), pb = b.Pixels();
    double sum = 0;
    for (std::size_t i = 0; i < pa.size(); ++i) {
        auto w = [](engine::Color32 c, std::uint8_t v) { return v * c.a / 255.0; };
        sum += std::abs(w(pa[i], pa[i].r) - w(pb[i], pb[i].r)) +
               std::abs(w(pa[i], pa[i].g) - w(pb[i], pb[i].g)) +
               std::abs(w(pa[i], pa[i].b) - w(pb[i], pb[i].b)) + std::abs(pa[i].a - pb[i].a);
    }
    return sum / (pa.size() * 4.0);
}

}  // namespace testing_support
