#pragma once
// Dirt masks (a dirt layer's "_DirtTexture"). Pixel meanings: red != 0 is clean; red = 0 with
// blue = 255 lies outside the carpet and never counts; any other red = 0 pixel is dirty and
// counts towards the stage.
//
// The roller raises its tenth-step event when the cleaned count is a multiple of
// (countable pixels / 10) in single precision, so every mask here holds a whole multiple of
// ten countable pixels; the constructors refuse sizes that would break that.
#include <array>

#include "engine/graphics/texture.h"

namespace content {

inline constexpr engine::Color32 kDirtyPixel{0, 0, 0, 255};
inline constexpr engine::Color32 kOutsidePixel{0, 0, 255, 255};

// Square carpets: all dirty (opaque black).
engine::TexturePtr MakeBlankMask(int width, int height);
// Rounded carpets: dirty inside the rounded outline, the blue surround outside. A few rim pixels
// are turned blue so that the dirty count is a multiple of ten.
engine::TexturePtr MakeRoundedMask(int size);

// The masks a level needs: one per dirt layer of each carpet kind (a stage writes into its
// mask until the level controller resets it), and the rounded template it resets them from.
struct DirtMasks {
    std::array<engine::TexturePtr, 3> blank;  // square carpets' layers
    std::array<engine::TexturePtr, 3> blue;   // rounded carpets' layers
    engine::TexturePtr roundedTemplate;       // pristine rounded mask
};

DirtMasks MakeDirtMasks(int size);

}  // namespace content
