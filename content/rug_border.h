#pragma once
// The border of a rug: bands from the outer edge inwards, each a ground with a repeating motif.
#include <optional>
#include <vector>

#include "content/rug_layout.h"
#include "engine/math/color.h"

namespace content {

enum class BandMotif {
    Plain,     // ground only
    Line,      // a thin line of ink along the middle
    Dots,      // a row of ink dots
    Sawtooth,  // reciprocal triangles, ink pointing inwards
    Rosettes,  // eight-petal flowers in ink with accent centres
    Vine,      // a meandering ink stem with accent blossoms
    Diamonds,  // stepped lozenges in ink with accent cores
};

struct BorderBand {
    float width;  // rug units
    BandMotif motif;
    engine::Color32 ground, ink{}, accent{};
    float period = 0.1f;  // repeat of the motif along the band, rug units
};

class Border {
public:
    explicit Border(std::vector<BorderBand> bands);

    // Total width of all bands.
    float Width() const { return width_; }
    // The border's colour at p, or nothing inside the field (or outside the rug).
    std::optional<engine::Color32> At(const RugPoint& p) const;

private:
    std::vector<BorderBand> bands_;
    float width_ = 0;
};

}  // namespace content
