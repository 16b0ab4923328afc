#include "content/rug_weaver.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/noise.h"
#include "content/pixel_ops.h"

namespace content {

namespace {

using engine::Color32;

constexpr int kKnot = 2;
constexpr Color32 kFringeWool{236, 228, 206, 255};

// Slow changes of shade across the rug, as each new batch of yarn was dyed a little apart.
class Abrash {
public:
    explicit Abrash(Rng& rng) {
        for (float& s : shades_) s = rng.Range(-1.f, 1.f);
    }
    float At(float u) const {
        float x = u * (shades_.size() - 1);
        int i = std::min(static_cast<int>(x), static_cast<int>(shades_.size()) - 2);
        float t = x - i;
        return 1 + 0.05f * (shades_[i] + (shades_[i + 1] - shades_[i]) * t);
    }

private:
    std::array<float, 12> shades_{};
};

// Cotton warp threads beyond a short end: a tied band at the root, then loose threads of
// uneven length in bundles, transparent between them.
Color32 Fringe(const RugFrame& frame, float x, int py, std::uint32_t seed) {
    float t = (std::abs(x) - frame.halfX) / frame.fringe;
    int side = x < 0 ? 0 : 1;
    if (t < 0.16f) return Shade(kFringeWool, 0.82f + 0.1f * ((py / 3) % 2));
    int thread = py / 4, bundle = py / 16;
    float reach = 0.75f + 0.2f * Grain(seed + side, bundle, 7) + 0.05f * Grain(seed + side, thread, 3);
    if (t > reach || py % 4 == 3) return {0, 0, 0, 0};
    float shade = (py % 4 == 1 ? 1.0f : 0.9f) * (0.92f + 0.08f * Grain(seed, thread, side));
    return Shade(kFringeWool, shade);
}

// Coverage of a pixel by the rounded outline: one pixel of soft edge.
float RoundedCoverage(const RugFrame& frame, float u, float v, int width) {
    float r = std::hypot(u - 0.5f, v - 0.5f);
    return std::clamp((frame.radius - r) * width + 0.5f, 0.f, 1.f);
}

struct Loom {
    engine::Texture& texture;
    const RugFrame& frame;
    const RugPainter& paint;
    std::uint32_t seed;
    Abrash abrash;

    // The design's colour at a pixel whose knot centre fell outside the body.
    Color32 PaintPixel(float u, float v) const {
        RugPoint p = Locate(frame, u, v);
        p.edge = std::max(p.edge, 0.f);
        return paint(p);
    }

    void Knot(int bx, int by) {
        const int w = texture.width(), h = texture.height();
        RugPoint centre = Locate(frame, (bx + kKnot * 0.5f) / w, (by + kKnot * 0.5f) / h);
        bool centreOnBody = centre.edge >= 0;
        Color32 colour = centreOnBody ? paint(centre) : Color32{};
        float knotShade = 0.94f + 0.12f * Grain(seed, bx, by);
        for (int y = by; y < std::min(by + kKnot, h); ++y) {
            Color32* row = texture.Row(y);
            for (int x = bx; x < std::min(bx + kKnot, w); ++x) {
                float u = (x + 0.5f) / w, v = (y + 0.5f) / h, rx = (u - 0.5f) * frame.aspect;
                if (frame.form == RugForm::Square && std::abs(rx) > frame.halfX) {
                    row[x] = Fringe(frame, rx, y, seed);
                    continue;
                }
                float coverage = frame.form == RugForm::Rounded ? RoundedCoverage(frame, u, v, w) : 1.f;
                if (coverage <= 0) {
                    row[x] = {0, 0, 0, 0};
                    continue;
                }
                Color32 c = centreOnBody ? colour : PaintPixel(u, v);
                float sheen = 0.97f + 0.06f * Grain(seed ^ 0x51u, x, y);
                c = Shade(c, knotShade * sheen * abrash.At(u));
                c.a = ToByte(255 * coverage);
                row[x] = c;
            }
        }
    }
};

}  // namespace

void WeaveRug(engine::Texture& texture, const RugFrame& frame, const RugPainter& paint, std::uint32_t seed) {
    Rng rng(seed);
    Loom loom{texture, frame, paint, seed, Abrash(rng)};
    for (int by = 0; by < texture.height(); by += kKnot)
        for (int bx = 0; bx < texture.width(); bx += kKnot) loom.Knot(bx, by);
    texture.MarkAllDirty();
}

}  // namespace content
