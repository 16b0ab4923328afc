#include "content/masks.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/rounded_outline.h"

namespace content {

namespace {

using engine::Color32;
using engine::Texture;
using engine::TexturePtr;

TexturePtr NewMask(int width, int height, Texture::Painter paint, std::string name) {
    auto t = std::make_shared<Texture>(width, height, std::move(paint));
    t->name = std::move(name);
    return t;
}

void Fill(Texture& t, Color32 c) {
    std::fill(t.Pixels().begin(), t.Pixels().end(), c);
}

// Dirty inside the rounded outline, except the `inside % 10` inside pixels farthest from the
// centre (ties: the lower index first), which stay outside.
void PaintRounded(Texture& t) {
    const int size = t.width();
    auto pixels = t.Pixels();
    Fill(t, kOutsidePixel);
    // Only the few pixels given up need ordering: the first of the order (farthest, then lowest
    // index) are kept in `farthest`, best first, while every inside pixel is marked dirty.
    using Key = std::pair<float, int>;  // (-squared distance, index): smaller comes first
    std::vector<Key> farthest;
    std::size_t inside = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (!InsideRoundedOutline(x, y, size)) continue;
            const int index = y * size + x;
            pixels[index] = kDirtyPixel;
            ++inside;
            float dx = x + 0.5f - size * 0.5f, dy = y + 0.5f - size * 0.5f;
            const Key key{-(dx * dx + dy * dy), index};
            if (farthest.size() == 9 && !(key < farthest.back())) continue;
            farthest.insert(std::upper_bound(farthest.begin(), farthest.end(), key), key);
            if (farthest.size() > 9) farthest.pop_back();
        }
    const std::size_t trimmed = inside % 10;
    for (std::size_t i = 0; i < trimmed; ++i) pixels[farthest[i].second] = kOutsidePixel;
}

}  // namespace

TexturePtr MakeBlankMask(int width, int height) {
    long long count = static_cast<long long>(width) * height;
    if (count % 10 != 0)
        throw std::invalid_argument("blank mask " + std::to_string(width) + "x" + std::to_string(height) +
                                    " has " + std::to_string(count) + " pixels, not a multiple of ten");
    return NewMask(
        width, height, [](Texture& t) { Fill(t, kDirtyPixel); }, "mask_blank");
}

TexturePtr MakeRoundedMask(int size) {
    return NewMask(size, size, PaintRounded, "mask_rounded");
}

DirtMasks MakeDirtMasks(int size) {
    DirtMasks masks;
    masks.roundedTemplate = MakeRoundedMask(size);
    for (int i = 0; i < 3; ++i) {
        masks.blank[i] = MakeBlankMask(size, size);
        masks.blank[i]->name += std::to_string(i + 1);
        masks.blue[i] = NewMask(
            size, size, [pristine = masks.roundedTemplate](Texture& t) { t.SetPixels(pristine->Pixels()); },
            "mask_blue" + std::to_string(i + 1));
    }
    return masks;
}

}  // namespace content
