/*
 * Paints the backdrop and the dusty rug of the loading scene, and can start that work before the
 * scene asks for it. NewLoadingArt only wraps painter functions in textures; the rug's painter
 * weaves a design first and then lays dust over it, thinned along one lane. PaintLoadingArtAhead
 * leaves its art in the slot held by PaintedAhead, and BuildLoadingArt empties that slot or, if
 * nothing waits there, makes fresh art.
 */
#include "content/loading_art.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>

#include "content/noise.h"
#include "content/pixel_ops.h"
#include "content/rug_designs.h"
#include "content/rug_weaver.h"
#include "content/shapes.h"

namespace content {

namespace {

using engine::Color32;

constexpr int kBackdropWidth = 150, kBackdropHeight = 267;  // smooth: drawn small, shown stretched
constexpr int kRugSize = 512;
constexpr std::uint32_t kSeed = 20261223;
constexpr Color32 kTop{22, 36, 70, 255}, kBottom{9, 14, 30, 255}, kGlow{52, 82, 140, 255};
constexpr Color32 kDust{146, 132, 112, 255};
constexpr float kRugCentreY = 0.52f;  // where the scene shows the rug, as a share of the height

void Backdrop(engine::Texture& t) {
    for (int y = 0; y < t.height(); ++y) {
        const float down = 1 - (y + 0.5f) / t.height();  // row 0 is the bottom
        Color32* row = t.Row(y);
        for (int x = 0; x < t.width(); ++x) {
            const float dx = ((x + 0.5f) / t.width() - 0.5f) * 1.2f, dy = (down - kRugCentreY) * 1.1f;
            // The glow is 1 at the rug's centre, where 0.7 of the glow colour is mixed in, and it
            // fades with the squared distance.
            const float glow = std::exp(-(dx * dx + dy * dy) * 5.f);
            row[x] = Mix(Mix(kTop, kBottom, down), kGlow, 0.7f * glow);
        }
    }
}

// The lane's centre line across the rug (u, v in 0..1) and how far along it the sweep has got.
float LaneDistance(float u, float v) {
    constexpr float kEnd = 0.74f;
    const float along = std::min(u, kEnd);
    // Past the end the centre line keeps its height at u = 0.74, and hypot then measures from that
    // end point, which rounds off the tip of the lane.
    const float centre = 0.52f + 0.13f * std::sin((along * 1.6f + 0.15f) * std::numbers::pi_v<float>);
    const float across = v - centre;
    const float past = std::max(u - kEnd, 0.f);
    return std::hypot(across, past);
}

void Dust(engine::Texture& rug) {
    Rng rng(MixSeed(kSeed, 7));
    const Fbm clumps(rng, 8, 8, 4);
    constexpr float kHalfLane = 0.085f;
    for (int y = 0; y < rug.height(); ++y) {
        Color32* row = rug.Row(y);
        const float v = (y + 0.5f) / rug.height();
        for (int x = 0; x < rug.width(); ++x) {
            if (row[x].a == 0) continue;
            const float u = (x + 0.5f) / rug.width();
            // The lane's rim is soft: fully clean up to a distance of 0.079, fully dusty from
            // 0.097 on.
            const float clean = Smoothstep(kHalfLane + 0.012f, kHalfLane - 0.006f, LaneDistance(u, v));
            // Clumps of it, and specks lighter and darker than the rest.
            const float speck = Grain(kSeed, x, y);
            // The cap of 0.95 keeps a trace of the weave visible under the thickest dust.
            const float dust = std::min(0.5f + 0.5f * clumps.At(u, v) + 0.1f * speck, 0.95f) * (1 - clean);
            Color32 c = Mix(row[x], Shade(kDust, 0.8f + 0.4f * speck), dust);
            const float glint = std::max(Glint(u, v, 0.30f, 0.63f, 0.05f), Glint(u, v, 0.55f, 0.50f, 0.035f));
            // Multiplying by clean keeps the glints inside the lane.
            c = Mix(c, {255, 252, 236, 255}, glint * clean);
            row[x] = {c.r, c.g, c.b, row[x].a};
        }
    }
}

// What PaintLoadingArtAhead started, until BuildLoadingArt takes it.
std::optional<LoadingArt>& PaintedAhead() {
    static std::optional<LoadingArt> art;
    return art;
}

LoadingArt NewLoadingArt() {
    // Both painted when first drawn (headless, never).
    auto backdrop = std::make_shared<engine::Texture>(kBackdropWidth, kBackdropHeight, Backdrop);
    backdrop->name = "loading_backdrop";

    auto rug = std::make_shared<engine::Texture>(kRugSize, kRugSize, [](engine::Texture& t) {
        const RugDesign& design = RugDesigns().front();
        Rng rng(MixSeed(kSeed, 1));
        const RugFrame frame = RugFrame::Rounded();
        WeaveRug(t, frame, design.make(frame, Redyed(design.palette, rng), rng), rng.Next());
        // Must follow the weaving: the dust blends over the woven pixels and skips those the weave
        // left transparent.
        Dust(t);
    });
    rug->name = "loading_rug";
    return {engine::Sprite::Create(std::move(backdrop), "loading_backdrop"),
            engine::Sprite::Create(std::move(rug), "loading_rug")};
}

}  // namespace

LoadingArt BuildLoadingArt() {
    std::optional<LoadingArt> ahead;
    // The swap empties the slot, so art painted ahead is handed out once and a later call builds
    // its own.
    ahead.swap(PaintedAhead());
    return ahead ? *ahead : NewLoadingArt();
}

void PaintLoadingArtAhead() {
    LoadingArt art = NewLoadingArt();
    art.backdrop->texture->PaintAhead();
    art.rug->texture->PaintAhead();
    PaintedAhead() = std::move(art);
}

}  // namespace content
