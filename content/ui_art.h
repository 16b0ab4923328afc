#pragma once
// The interface's pictures, drawn procedurally: the hint's hand and arrows, the coin of the
// money texts, the stage star and the rounded panels behind windows and buttons. The panels
// and the arrows are white or pale so that an Image's colour tints them.
#include "engine/graphics/sprite.h"

namespace content {

struct UiArt {
    engine::SpritePtr hand;        // a pointing hand, index finger up, its tip at the top centre
    engine::SpritePtr arrowRight;  // a thick arrow pointing right
    engine::SpritePtr arrowDown;   // the same arrow pointing down the screen
    engine::SpritePtr coin;        // a gold coin, the money texts' sprite 0
    engine::SpritePtr star;        // a gold five-pointed star with a dark rim
    engine::SpritePtr panel;       // a white rounded square with a soft edge, for windows
    engine::SpritePtr button;      // a white rounded bar about three times as wide as tall
};

// The same pixels every time.
UiArt BuildUiArt();

}  // namespace content
