/*
 * Splits one seed into separate streams for carpet patterns, dirt and rooms, and gathers what the
 * makers return into one ContentArt. Masks, brushes and background colours take no seed.
 * ArtOptionsFor supplies the one option that depends on the tuning file, and PatternFor looks up a
 * cycle entry in the finished set.
 */
#include "content/art.h"

#include <stdexcept>
#include <string>

#include "content/carpet_patterns.h"
#include "content/dirt_images.h"
#include "content/rng.h"

namespace content {

ArtOptions ArtOptionsFor(const GameData& data) {
    ArtOptions options;
    options.squareAspect = data.carpets.square.size.x / data.carpets.square.size.y;
    return options;
}

ContentArt BuildContentArt(std::uint32_t seed, const ArtOptions& o) {
    ContentArt art;
    art.squarePatterns = MakeCarpetPatterns(RugForm::Square, MixSeed(seed, 1), o.patternSize, o.squareAspect);
    art.roundedPatterns = MakeCarpetPatterns(RugForm::Rounded, MixSeed(seed, 2), o.patternSize);
    // All three layers get the same seed here; MakeDirtImages mixes the layer index into it, so
    // their salts still differ.
    for (DirtLayer layer : {DirtLayer::Dust, DirtLayer::Stains, DirtLayer::Fibres})
        art.dirt[static_cast<int>(layer)] = MakeDirtImages(layer, MixSeed(seed, 3), o.dirtSize);
    art.masks = MakeDirtMasks(o.maskSize);
    art.brushes = MakeBrushes();
    art.rooms = MakeRooms(MixSeed(seed, 4), o.floorSize);
    art.backgroundColors = BackgroundColors();
    return art;
}

const engine::TexturePtr& PatternFor(const ContentArt& art, const CarpetEntry& entry) {
    const auto& patterns = entry.rounded ? art.roundedPatterns : art.squarePatterns;
    // Loading refuses negative indices but does not know how many patterns exist, so the upper
    // bound is checked here.
    if (entry.pattern < 0 || entry.pattern >= static_cast<int>(patterns.size()))
        throw std::out_of_range(std::string(entry.rounded ? "rounded" : "square") + " carpet pattern " +
                                std::to_string(entry.pattern) + " does not exist (there are " +
                                std::to_string(patterns.size()) + ")");
    return patterns[entry.pattern];
}

}  // namespace content
