/*
 * Keeps one process-wide table of 32 layer names and turns names into indices and bit masks by
 * linear search.
 */
#include "engine/core/layers.h"

#include <stdexcept>

namespace engine {

std::array<std::string, Layers::kCount>& Layers::names() {
    static std::array<std::string, kCount> n = {"Default", "TransparentFX", "Ignore Raycast",
                                                "",        "Water",         "UI"};
    return n;
}

void Layers::Define(int layer, std::string name) {
    if (layer < 0 || layer >= kCount)
        throw std::invalid_argument("layer index out of range: " + std::to_string(layer));
    names()[layer] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots such as 3 hold an empty string, so an empty name would otherwise match one.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names()[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < kCount ? names()[layer] : none;
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask m = 0;
    // An unknown name yields -1, for which Bit gives 0. Water (4) and UI (5) give 16 | 32 = 48.
    for (auto n : names) m |= Bit(NameToLayer(n));
    return m;
}

}  // namespace engine
