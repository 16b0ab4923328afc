#pragma once
// Named layers (0..31) and bit masks over them, as ray casts and overlaps filter by them.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = std::uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

class Layers {
public:
    static constexpr int kCount = 32;
    // Gives a layer a name; the game names its layers at start-up.
    static void Define(int layer, std::string name);
    // The layer's index, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    static constexpr LayerMask Bit(int layer) { return layer >= 0 && layer < kCount ? 1u << layer : 0u; }

private:
    static std::array<std::string, kCount>& names();
};

}  // namespace engine
