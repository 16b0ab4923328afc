#include "content/masks.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/rounded_outline.h"

namespace content {

namespace {

using engine::Texture;
using engine::TexturePtr;

TexturePtr NewMask(int width, int height, engine::Color32 fill, std::string name) {
    auto t = std::make_shared<Texture>(width, height, fill);
    t->name = std::move(name);
    return t;
}

// Inside pixels of the rounded outline, farthest from the centre first.
std::vector<int> InsideByDistance(int size) {
    std::vector<std::pair<float, int>> inside;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (InsideRoundedOutline(x, y, size)) {
                float dx = x + 0.5f - size * 0.5f, dy = y + 0.5f - size * 0.5f;
                inside.push_back({-(dx * dx + dy * dy), y * size + x});
            }
    std::sort(inside.begin(), inside.end());
    std::vector<int> order;
    for (const auto& p : inside) order.push_back(p.second);
    return order;
}

}  // namespace

TexturePtr MakeBlankMask(int width, int height) {
    long long count = static_cast<long long>(width) * height;
    if (count % 10 != 0)
        throw std::invalid_argument("blank mask " + std::to_string(width) + "x" + std::to_string(height) +
                                    " has " + std::to_string(count) + " pixels, not a multiple of ten");
    return NewMask(width, height, kDirtyPixel, "mask_blank");
}

TexturePtr MakeRoundedMask(int size) {
    TexturePtr t = NewMask(size, size, kOutsidePixel, "mask_rounded");
    std::vector<int> inside = InsideByDistance(size);
    std::size_t trimmed = inside.size() % 10;
    auto pixels = t->Pixels();
    for (std::size_t i = trimmed; i < inside.size(); ++i) pixels[inside[i]] = kDirtyPixel;
    t->MarkAllDirty();
    return t;
}

DirtMasks MakeDirtMasks(int size) {
    DirtMasks masks;
    masks.roundedTemplate = MakeRoundedMask(size);
    for (int i = 0; i < 3; ++i) {
        masks.blank[i] = MakeBlankMask(size, size);
        masks.blank[i]->name += std::to_string(i + 1);
        masks.blue[i] = std::make_shared<Texture>(*masks.roundedTemplate);
        masks.blue[i]->name = "mask_blue" + std::to_string(i + 1);
    }
    return masks;
}

}  // namespace content
