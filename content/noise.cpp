/*
 * Fills a lattice with random values and blends between them, then sums several such lattices of
 * rising frequency into one field. Random numbers are drawn only during construction, so sampling
 * changes nothing and gives repeatable results.
 */
#include "content/noise.h"

#include <stdexcept>

namespace content {

namespace {
bool PowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}
// Floor for the noise's hot loop, without the library call.
int FloorToInt(float v) {
    // The cast truncates towards zero, so negatives need the correction: -1.25 becomes -1, then
    // -2.
    int i = static_cast<int>(v);
    return v < static_cast<float>(i) ? i - 1 : i;
}
}  // namespace

ValueNoise::ValueNoise(Rng& rng, int periodX, int periodY)
    : maskX_(periodX - 1), maskY_(periodY - 1), values_(static_cast<std::size_t>(periodX) * periodY) {
    if (!PowerOfTwo(periodX) || !PowerOfTwo(periodY))
        throw std::invalid_argument("noise periods must be powers of two");
    // Values are drawn in index order, so constructing noise advances the caller's generator by
    // periodX * periodY draws.
    for (float& v : values_) v = rng.Unit();
}

float ValueNoise::At(float x, float y) const {
    int ix = FloorToInt(x), iy = FloorToInt(y);
    float tx = x - ix, ty = y - iy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    // Masking wraps negative cells too: with period 8, -1 & 7 is 7.
    int x0 = ix & maskX_, x1 = (ix + 1) & maskX_;
    const float* r0 = values_.data() + static_cast<std::size_t>(iy & maskY_) * (maskX_ + 1);
    const float* r1 = values_.data() + static_cast<std::size_t>((iy + 1) & maskY_) * (maskX_ + 1);
    float a = r0[x0] + (r0[x1] - r0[x0]) * tx;
    float b = r1[x0] + (r1[x1] - r1[x0]) * tx;
    return a + (b - a) * ty;
}

Fbm::Fbm(Rng& rng, int periodX, int periodY, int octaves, float gain) {
    float weight = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        int px = periodX << i, py = periodY << i;
        octaves_.push_back({ValueNoise(rng, px, py), static_cast<float>(px), static_cast<float>(py), weight});
        total += weight;
        weight *= gain;
    }
    // Dividing by the total keeps the sum within [0, 1]. Four octaves at gain 0.5 total 1.875, so
    // the first weighs about 0.533.
    for (Octave& o : octaves_) o.weight /= total;
}

float Fbm::At(float u, float v) const {
    float sum = 0;
    for (const Octave& o : octaves_) sum += o.noise.At(u * o.scaleX, v * o.scaleY) * o.weight;
    return sum;
}

}  // namespace content
