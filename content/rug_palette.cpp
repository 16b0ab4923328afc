/*
 * Varies a rug's dyes: each colour is scaled by one common factor and a smaller one per channel,
 * drawn in a fixed order, so equal generator states give equal palettes.
 */
#include "content/rug_palette.h"

#include "content/pixel_ops.h"

namespace content {

namespace {
engine::Color32 Redye(engine::Color32 c, Rng& rng) {
    float f = rng.Range(0.92f, 1.08f);
    return {ToByte(c.r * f * rng.Range(0.96f, 1.04f)), ToByte(c.g * f * rng.Range(0.96f, 1.04f)),
            ToByte(c.b * f * rng.Range(0.96f, 1.04f)), c.a};
}
}  // namespace

RugPalette Redyed(const RugPalette& base, Rng& rng) {
    RugPalette p = base;
    for (engine::Color32* c : {&p.field, &p.ground, &p.motif, &p.dark, &p.light, &p.accent})
        *c = Redye(*c, rng);
    return p;
}

}  // namespace content
