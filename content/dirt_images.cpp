#include "content/dirt_images.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/noise.h"
#include "content/pixel_ops.h"
#include "content/rng.h"

namespace content {

namespace {

using engine::Color32;
using engine::Texture;

constexpr Color32 Rgb(int r, int g, int b) {
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255};
}

// The callbacks keep references to entries of the tables below, which works because the tables
// have static storage.
struct Tint {
    const char* name;
    Color32 dark, light, mark;  // mottling from dark to light; stains or fibres in `mark`
};

// Dust leaves `mark` empty, as only Stains and Fibres read it.
constexpr std::array<Tint, kDirtVariants> kDust{{{"grey", Rgb(92, 86, 76), Rgb(152, 142, 126), {}},
                                                 {"grime", Rgb(76, 60, 44), Rgb(138, 114, 86), {}},
                                                 {"sand", Rgb(118, 100, 74), Rgb(182, 162, 126), {}},
                                                 {"ash", Rgb(68, 68, 66), Rgb(130, 128, 122), {}}}};
constexpr std::array<Tint, kDirtVariants> kStains{
    {{"coffee", Rgb(110, 98, 82), Rgb(150, 138, 118), Rgb(84, 50, 24)},
     {"mud", Rgb(100, 92, 76), Rgb(146, 134, 110), Rgb(74, 60, 38)},
     {"wine", Rgb(112, 100, 92), Rgb(156, 142, 130), Rgb(104, 30, 46)},
     {"grease", Rgb(118, 108, 84), Rgb(160, 148, 116), Rgb(128, 106, 40)}}};
constexpr std::array<Tint, kDirtVariants> kFibres{
    {{"hair", Rgb(128, 122, 112), Rgb(166, 158, 146), Rgb(38, 28, 22)},
     {"blond", Rgb(134, 126, 114), Rgb(172, 164, 150), Rgb(190, 156, 98)},
     {"lint", Rgb(120, 120, 122), Rgb(160, 160, 164), Rgb(214, 214, 210)},
     {"fur", Rgb(130, 120, 106), Rgb(168, 156, 138), Rgb(116, 84, 54)}}};

// Mottled grime with dark grit and light flecks: the ground of every layer.
void Mottle(Texture& t, const Tint& tint, Rng& rng) {
    // The noise fields and the grain seed are drawn before the loops, so the pixels themselves
    // take nothing from the stream.
    Fbm blotches(rng, 4, 4, 4), grit(rng, 64, 64, 1);
    std::uint32_t seed = rng.Next();
    const int n = t.width();
    for (int y = 0; y < t.height(); ++y) {
        Color32* row = t.Row(y);
        for (int x = 0; x < n; ++x) {
            float u = (x + 0.5f) / n, v = (y + 0.5f) / t.height();
            // Both noises are centred on 0.5 and the blotches weigh more than four times the grit:
            // blotches 0.6 and grit 0.7 give 0.22 + 0.5 + 0.1 = 0.82. Stronger swings are clamped,
            // leaving flat patches of pure dark or light.
            float m = std::clamp((blotches.At(u, v) - 0.5f) * 2.2f + 0.5f + (grit.At(u, v) - 0.5f) * 0.5f,
                                 0.f, 1.f);
            Color32 c = Mix(tint.dark, tint.light, m);
            float g = Grain(seed, x, y);
            // Grain below 0.03 darkens the pixel and grain above 0.99 lightens it, so dark grit
            // has three times the range of light flecks.
            row[x] = g < 0.03f ? Shade(c, 0.62f) : g > 0.99f ? Shade(c, 1.25f) : c;
        }
    }
}

// Blends `c` over the pixel at (x, y) with opacity a; outside the texture does nothing.
void Blend(Texture& t, int x, int y, Color32 c, float a) {
    // Stains and fibres may run over the border, so they rely on this test instead of clipping
    // themselves.
    if (x < 0 || y < 0 || x >= t.width() || y >= t.height()) return;
    Color32& p = t.Row(y)[x];
    // The colour takes on the pixel's own alpha, so blending leaves the ground opaque.
    p = Mix(p, {c.r, c.g, c.b, p.a}, a);
}

// Spilt liquid: a ragged blotch, lighter inside and dried darker at its rim.
void Stain(Texture& t, const Fbm& ragged, Color32 colour, Rng& rng) {
    const int n = t.width();
    // Size follows the image width: at 512 pixels the radius runs from about 18 to 56. The centre
    // lies inside the image, but the blotch may be cut off by its edge.
    float cx = rng.Range(0, n), cy = rng.Range(0, t.height()), radius = n * rng.Range(0.035f, 0.11f);
    float strength = rng.Range(0.55f, 0.85f);
    // For noise from 0 to 1 the ragged term below moves d by at most 0.45, so the blotch reaches
    // up to 1.45 radii. A box of 1.5 radii holds it; a smaller one would cut straight edges.
    int r = static_cast<int>(radius * 1.5f) + 1;
    for (int y = static_cast<int>(cy) - r; y <= cy + r; ++y) {
        for (int x = static_cast<int>(cx) - r; x <= cx + r; ++x) {
            float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / radius;
            d += (ragged.At(static_cast<float>(x) / n, static_cast<float>(y) / n) - 0.5f) * 0.9f;
            if (d >= 1) continue;
            // Rises from 0 at d = 0.7 to 1 at 0.95 and falls back to 0 at 1. With strength 0.8 the
            // inside gets opacity 0.48 and the rim peaks at 0.8.
            float rim = Smoothstep(0.7f, 0.95f, d) * (1 - Smoothstep(0.95f, 1.f, d));
            Blend(t, x, y, colour, strength * (0.6f + 0.4f * rim));
        }
    }
}

// A hair or a strand of lint: a thin curve that drifts and bends.
void Fibre(Texture& t, Color32 colour, float lengthPx, float angle, Rng& rng) {
    float x = rng.Range(0, t.width()), y = rng.Range(0, t.height());
    float bend = rng.Range(-0.02f, 0.02f), a = rng.Range(0.5f, 0.9f);
    // The float steps are part of the picture: the same fibres on every run.
    for (float s = 0; s < lengthPx; s += 0.7f) {  // NOLINT(clang-analyzer-security.FloatLoopCounter)
        x += std::cos(angle) * 0.7f;
        y += std::sin(angle) * 0.7f;
        angle += bend + rng.Range(-0.03f, 0.03f);
        Blend(t, static_cast<int>(x), static_cast<int>(y), colour, a);
    }
}

void Stains(Texture& t, const Tint& tint, Rng& rng) {
    // One noise field serves all the stains; each reads it at its own place, so their outlines
    // differ.
    Fbm ragged(rng, 8, 8, 3);
    for (int i = 0, n = 12 + rng.Below(8); i < n; ++i)
        Stain(t, ragged, Shade(tint.mark, rng.Range(0.8f, 1.2f)), rng);
}

void Fibres(Texture& t, const Tint& tint, Rng& rng) {
    const auto n = static_cast<float>(t.width());
    // Long streaks of fluff along u, the way the roller travels.
    for (int i = 0; i < 40; ++i)
        Fibre(t, Mix(tint.light, Rgb(220, 218, 212), 0.5f), n * rng.Range(0.2f, 0.5f), rng.Range(-0.2f, 0.2f),
              rng);
    for (int i = 0, count = static_cast<int>(n * n / 280); i < count; ++i)
        Fibre(t, Shade(tint.mark, rng.Range(0.75f, 1.2f)), n * rng.Range(0.02f, 0.09f),
              rng.Range(0.f, 6.2832f), rng);
}

}  // namespace

std::vector<engine::TexturePtr> MakeDirtImages(DirtLayer layer, std::uint32_t seed, int size) {
    // Must stay a reference to the static table: the callbacks hold on to its entries after this
    // function returns.
    const auto& tints = layer == DirtLayer::Dust ? kDust : layer == DirtLayer::Stains ? kStains : kFibres;
    const int index = static_cast<int>(layer);
    std::vector<engine::TexturePtr> images;
    // Salts run 0 to 3, 16 to 19 and 32 to 35 for the three layers, and stay apart up to 16
    // variants each.
    for (int i = 0; i < kDirtVariants; ++i) {
        // Each variant draws from its own stream, so it is painted alone when a carpet first shows it.
        const std::uint32_t variantSeed = MixSeed(seed, static_cast<std::uint32_t>(index * 16 + i));
        const Tint& tint = tints[i];
        auto t = std::make_shared<Texture>(size, size, [layer, &tint, variantSeed](Texture& image) {
            Rng rng(variantSeed);
            Mottle(image, tint, rng);
            if (layer == DirtLayer::Stains) Stains(image, tint, rng);
            if (layer == DirtLayer::Fibres) Fibres(image, tint, rng);
        });
        t->name = "dirt" + std::to_string(index + 1) + "_" + tint.name;
        images.push_back(std::move(t));
    }
    return images;
}

}  // namespace content
