/*
 * Colours the border of a rug by distance from its outline. At finds the band that holds the
 * point, turns the position into offsets from the nearest motif's centre and passes them to
 * PaintBand, which picks ground, ink or accent. An empty result tells the caller to paint the
 * field.
 */
#include "content/rug_border.h"

#include <cmath>

#include "content/rug_motifs.h"

namespace content {

namespace {

using engine::Color32;

// a: along the band from the motif's centre, c: across it from the band's middle (positive
// inwards), both in rug units.
Color32 PaintBand(const BorderBand& b, float a, float c) {
    float w = b.width, p = b.period;
    switch (b.motif) {
        case BandMotif::Plain:
            return b.ground;
        case BandMotif::Line:
            return std::abs(c) < w * 0.2f ? b.ink : b.ground;
        case BandMotif::Dots:
            return a * a + c * c < w * w * 0.09f ? b.ink : b.ground;
        case BandMotif::Sawtooth:
            return c / w + 0.5f < motif::Tri(a / p + 0.5f) ? b.ink : b.ground;
        case BandMotif::Rosettes: {
            float r = motif::Rosette(a, c, w * 0.4f, 8, 0.45f);
            if (r < 0.35f) return b.accent;
            if (r < 1) return b.ink;
            // Leaves sit half a period from the flower, so each is drawn half by one repeat and
            // half by the next.
            float leaf = motif::Diamond(std::abs(a) - p * 0.5f, c, w * 0.12f, w * 0.2f);
            return leaf < 1 ? b.accent : b.ground;
        }
        case BandMotif::Vine: {
            float stem = c - w * 0.22f * std::sin(a / p * motif::kTurn);
            if (std::abs(stem) < w * 0.07f) return b.ink;
            // Blossoms sit on the stem's crests: the sine peaks at a quarter period, up for
            // positive a and down for negative.
            float bx = std::abs(a) - p * 0.25f, by = c - (a > 0 ? w : -w) * 0.22f;
            float bloom = motif::Rosette(bx, by, w * 0.2f, 5, 0.5f);
            return bloom < 0.4f ? b.ink : bloom < 1 ? b.accent : b.ground;
        }
        case BandMotif::Diamonds: {
            float d =
                motif::Diamond(motif::Step(a, w * 0.08f), motif::Step(c, w * 0.08f), p * 0.45f, w * 0.42f);
            return d < 0.45f ? b.accent : d < 1 ? b.ink : b.ground;
        }
    }
    return b.ground;
}

}  // namespace

Border::Border(std::vector<BorderBand> bands) : bands_(std::move(bands)) {
    // Sums bands_, since the parameter has been moved from.
    for (const BorderBand& b : bands_) width_ += b.width;
}

std::optional<Color32> Border::At(const RugPoint& p) const {
    if (p.edge < 0 || p.edge >= width_) return std::nullopt;
    float start = 0;
    for (const BorderBand& b : bands_) {
        if (p.edge < start + b.width) {
            // Wraps to half a period either side of a motif: along 0.13 with period 0.1 is phase
            // 1.3, giving a = 0.03.
            float a = (motif::Frac(BorderPhase(p, b.period) + 0.5f) - 0.5f) * b.period;
            return PaintBand(b, a, p.edge - start - b.width * 0.5f);
        }
        start += b.width;
    }
    return std::nullopt;
}

}  // namespace content
