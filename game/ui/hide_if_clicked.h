#pragma once
// Hides its object in the first frame in which any finger touches the screen, wherever it
// touches (a hint that goes at the player's first tap).
#include "engine/core/component.h"

class HideIfClicked : public engine::Cloneable<HideIfClicked> {
public:
    // Every frame while shown: deactivates the object when the frame has a touch.
    void Update() override;
};
