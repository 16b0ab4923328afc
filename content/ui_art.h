#pragma once
// The interface's pictures, drawn procedurally: the hint's hand and arrows, the coin of the
// money texts, the stage star, the rounded panels behind windows and buttons, and the shop's
// cart, padlock, check mark, selection frame and video sign, and the ring of the dirt hints. The
// panels, the arrows, the frame, the cart, the video sign and the ring are white or pale so that
// an Image's colour tints them.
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
    engine::SpritePtr buttonDim;   // the same bar in a mid grey: a tab that is not open
    engine::SpritePtr frame;       // a white rounded ring the shape of the panel
    engine::SpritePtr cart;        // a white shopping cart
    engine::SpritePtr padlock;     // a steel padlock with a dark outline, in its own colours
    engine::SpritePtr check;       // a white tick on a green disc
    engine::SpritePtr play;        // a white triangle pointing right: a video
    engine::SpritePtr ring;        // a soft white ring, open in the middle: marks a spot without hiding it
};

// The same pixels every time.
UiArt BuildUiArt();

}  // namespace content
