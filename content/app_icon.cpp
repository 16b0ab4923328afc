#include "content/app_icon.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "content/noise.h"
#include "content/pixel_ops.h"
#include "content/rug_designs.h"
#include "content/rug_weaver.h"
#include "content/shapes.h"

namespace content {

namespace {

using engine::Color;

// The loading picture's rug and colours, so the icon and the first screen belong together.
constexpr int kRugSize = 512;
constexpr std::uint32_t kSeed = 20261223;
constexpr Color kTop{22 / 255.f, 36 / 255.f, 70 / 255.f, 1}, kBottom{9 / 255.f, 14 / 255.f, 30 / 255.f, 1};
constexpr Color kGlow{52 / 255.f, 82 / 255.f, 140 / 255.f, 1};
constexpr Color kDust{146 / 255.f, 132 / 255.f, 112 / 255.f, 1};
// The first machine of the shop, and the parts every machine shares.
constexpr Color kBody{0.86f, 0.24f, 0.20f, 1}, kRubber{0.13f, 0.13f, 0.15f, 1},
    kSteel{0.70f, 0.72f, 0.76f, 1};

// The picture is laid out on a unit square ("art space", y down); each shape scales it into
// the icon so that it keeps clear of what the outline cuts away.
constexpr float kRugRadius = 0.40f;
float ArtScale(IconShape shape) {
    switch (shape) {
        case IconShape::Rounded:
            return 0.92f;
        case IconShape::Maskable:
            return 0.88f;  // rug edge at 0.352 of the width from the middle
        case IconShape::Square:
            return 0.96f;
    }
    return 1.f;
}

// Where the dust still lies: right of a wavering line just ahead of the machine's nozzle.
float DustShare(float x, float y) {
    const float edge = 0.64f + 0.02f * std::sin(y * 19.f) + 0.012f * std::sin(y * 47.f + 1.f);
    return Smoothstep(edge - 0.008f, edge + 0.012f, x);
}

Color Over(Color under, Color top, float alpha) {
    const float a = std::clamp(alpha * top.a, 0.f, 1.f);
    return {under.r + (top.r - under.r) * a, under.g + (top.g - under.g) * a, under.b + (top.b - under.b) * a,
            under.a + (1 - under.a) * a};
}

Color Scaled(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

class Scene {
public:
    explicit Scene(const engine::Texture& rug) : rug_(rug), clumps_(rng_, 8, 8, 4) {}

    // The colour of one point of art space; `p` is the same point in icon space, for the backdrop.
    Color At(float x, float y, float px, float py) const {
        Color c = Backdrop(px, py);
        c = Rug(c, x, y);
        c = Machine(c, x, y);
        return c;
    }

private:
    static Color Backdrop(float px, float py) {
        const float dx = (px - 0.5f) * 1.2f, dy = (py - 0.5f) * 1.2f;
        return Color::Lerp(Color::Lerp(kTop, kBottom, py), kGlow,
                           0.7f * std::exp(-(dx * dx + dy * dy) * 5.f));
    }

    Color Rug(Color c, float x, float y) const {
        // A soft shadow below it first, so it lies on something.
        const float shadow = Smoothstep(0.03f, -0.01f, Circle(x, y, 0.5f, 0.515f, kRugRadius));
        c = Over(c, {0, 0, 0, 1}, 0.45f * shadow);
        const float u = (x - (0.5f - kRugRadius)) / (2 * kRugRadius);
        const float v = (y - (0.5f - kRugRadius)) / (2 * kRugRadius);
        if (u < 0 || u > 1 || v < 0 || v > 1) return c;
        Color wool = rug_.GetPixelBilinear(u, 1 - v);  // texture rows run bottom up
        if (wool.a <= 0) return c;
        const float dust = DustShare(x, y);
        if (dust > 0) {
            const float speck = Grain(kSeed, static_cast<int>(u * kRugSize), static_cast<int>(v * kRugSize));
            const float amount = std::min(0.5f + 0.5f * clumps_.At(u, v) + 0.1f * speck, 0.95f) * dust;
            const Color grime = Scaled(kDust, 0.8f + 0.4f * speck);
            wool = {wool.r + (grime.r - wool.r) * amount, wool.g + (grime.g - wool.g) * amount,
                    wool.b + (grime.b - wool.b) * amount, wool.a};
        }
        // A glint or two where it is freshly clean.
        const float glint = std::max(Glint(x, y, 0.25f, 0.64f, 0.06f), Glint(x, y, 0.44f, 0.27f, 0.04f));
        wool = Over(wool, {1, 0.99f, 0.93f, 1}, glint * (1 - dust));
        return Over(c, wool, 1);
    }

    // The vacuum seen from above, driving right, its handle leaning back up to the left where the
    // player holds it; one machine unit is kUnit of art space.
    static Color Machine(Color c, float x, float y) {
        constexpr float kUnit = 0.3f, kX = 0.475f, kY = 0.52f;
        auto box = [&](float along, float across, float halfAlong, float halfAcross, float radius) {
            return RoundedBox(x, y, kX + along * kUnit, kY + across * kUnit, halfAlong * kUnit,
                              halfAcross * kUnit, radius * kUnit);
        };
        constexpr float kOutline = 0.012f;
        // Its shadow on the rug, down and to the right.
        const float shade = RoundedBox(x, y, kX + 0.08f * kUnit + 0.02f, kY + 0.03f, 0.5f * kUnit,
                                       0.45f * kUnit, 0.12f * kUnit);
        c = Over(c, {0, 0, 0, 1}, 0.35f * Smoothstep(0.03f, -0.02f, shade));
        // Wheels out at the sides at the back, the nozzle across the front, the body between.
        if (box(-0.28f, 0, 0.07f, 0.33f, 0.05f) <= 0) c = kRubber;
        if (float d = box(0.45f, 0, 0.11f, 0.45f, 0.06f); d <= 0)
            c = d > -kOutline * 0.6f ? Scaled(kRubber, 0.5f)
                                     : Scaled(kRubber, 1.3f - 0.6f * Smoothstep(-0.1f, 0.1f, y - kY));
        if (float d = box(0, 0, 0.35f, 0.275f, 0.1f); d <= 0) {
            // Lit from the top left: lighter towards the top, a highlight along the upper edge.
            const float across = (y - kY) / (0.275f * kUnit);
            Color body = Scaled(kBody, 1.12f - 0.3f * Smoothstep(-1.f, 1.f, across));
            body =
                Over(body, {1, 1, 1, 1},
                     0.45f * Smoothstep(-0.62f, -0.72f, across) * Smoothstep(0.3f, -0.2f, (x - kX) / kUnit));
            c = d > -kOutline ? Scaled(kBody, 0.45f) : body;
        }
        // The handle from the back of the body up to its grip.
        const float hx = kX - 0.25f * kUnit, hy = kY, gx = hx - 0.80f * kUnit * 1.05f,
                    gy = hy - 0.60f * kUnit * 1.05f;
        if (float d = Capsule(x, y, hx, hy, gx, gy, 0.035f * kUnit); d <= 0)
            c = d > -0.004f ? Scaled(kSteel, 0.5f) : kSteel;
        if (float d = Capsule(x, y, gx + 0.6f * 0.2f * kUnit, gy - 0.8f * 0.2f * kUnit,
                              gx - 0.6f * 0.2f * kUnit, gy + 0.8f * 0.2f * kUnit, 0.06f * kUnit);
            d <= 0)
            c = d > -0.005f ? Scaled(kRubber, 0.4f) : Scaled(kRubber, 1.5f);
        return c;
    }

    const engine::Texture& rug_;
    Rng rng_{MixSeed(kSeed, 11)};
    Fbm clumps_;
};

// Whether the icon's outline keeps a point of icon space.
bool InsideOutline(IconShape shape, float px, float py) {
    if (shape != IconShape::Rounded) return true;
    return RoundedBox(px, py, 0.5f, 0.5f, 0.46f, 0.46f, 0.2f) <= 0;
}

}  // namespace

AppIconPainter::AppIconPainter() {
    rug_ = std::make_shared<engine::Texture>(kRugSize, kRugSize, [](engine::Texture& t) {
        const RugDesign& design = RugDesigns().front();
        Rng rng(MixSeed(kSeed, 1));
        const RugFrame frame = RugFrame::Rounded();
        WeaveRug(t, frame, design.make(frame, Redyed(design.palette, rng), rng), rng.Next());
    });
    rug_->name = "icon_rug";
}

engine::TexturePtr AppIconPainter::Draw(int size, IconShape shape) const {
    if (size < 1 || size > 4096)
        throw std::invalid_argument("icon size must be from 1 to 4096, got " + std::to_string(size));
    const Scene scene(*rug_);
    const float scale = ArtScale(shape);
    // Drawn at several samples a pixel each way and averaged: the edges come out smooth at
    // every size without each shape needing its own antialiasing.
    const int samples = std::clamp(1024 / size, 2, 8);
    auto icon = std::make_shared<engine::Texture>(size, size);
    for (int row = 0; row < size; ++row) {
        engine::Color32* out = icon->Row(size - 1 - row);
        for (int col = 0; col < size; ++col) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    const float px = (col + (sx + 0.5f) / samples) / size,
                                py = (row + (sy + 0.5f) / samples) / size;
                    if (!InsideOutline(shape, px, py)) continue;
                    const Color c = scene.At((px - 0.5f) / scale + 0.5f, (py - 0.5f) / scale + 0.5f, px, py);
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    a += 1;
                }
            const auto n = static_cast<float>(samples * samples);
            out[col] = a > 0 ? Color{r / a, g / a, b / a, a / n}.To32() : engine::Color32{0, 0, 0, 0};
        }
    }
    icon->name = "app_icon";
    return icon;
}

}  // namespace content
