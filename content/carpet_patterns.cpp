/*
 * Plans one texture per rug design: the loop fixes each rug's seed and name, while the painting
 * waits in a callback that redyes the palette, makes a painter from it and weaves that into the
 * texture.
 */
#include "content/carpet_patterns.h"

#include <string>

#include "content/rug_designs.h"
#include "content/rug_weaver.h"

namespace content {

std::vector<engine::TexturePtr> MakeCarpetPatterns(RugForm form, std::uint32_t seed, int size, float aspect) {
    bool square = form == RugForm::Square;
    RugFrame frame = square ? RugFrame::Square(aspect) : RugFrame::Rounded();
    std::vector<engine::TexturePtr> patterns;
    // Position in the catalogue, from 0 for square rugs and from 100 for rounded ones; inserting a
    // design reseeds those after it.
    std::uint32_t salt = 0;
    for (const RugDesign& design : RugDesigns()) {
        // Each rug draws from its own stream, so it is painted alone when a carpet first shows it.
        const std::uint32_t rugSeed = MixSeed(seed, salt++ + (square ? 0u : 100u));
        // The design is captured by reference, so the catalogue must outlive the textures.
        auto texture =
            std::make_shared<engine::Texture>(size, size, [&design, frame, rugSeed](engine::Texture& t) {
                // The order of draws shapes the pixels: palette, then design, then the weaver's
                // seed.
                Rng rng(rugSeed);
                RugPalette palette = Redyed(design.palette, rng);
                RugPainter paint = design.make(frame, palette, rng);
                WeaveRug(t, frame, paint, rng.Next());
            });
        texture->name = std::string(square ? "carpet_square_" : "carpet_rounded_") + std::string(design.name);
        patterns.push_back(std::move(texture));
    }
    return patterns;
}

}  // namespace content
