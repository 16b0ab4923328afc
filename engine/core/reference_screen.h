#pragma once
// The portrait screen everything is drawn and laid out for: 750 x 1334 pixels. The interface's
// reference pixels, the window's shape, the finger gains and the default screen size of a run
// without one all come from here.
namespace engine {

inline constexpr int kReferenceScreenWidth = 750;
inline constexpr int kReferenceScreenHeight = 1334;

}  // namespace engine
