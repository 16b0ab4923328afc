#pragma once
// A "rate the game" button. It listens to its button from the start, but only an iOS build
// could ask the system's own rating prompt; on Android and on the desktop a tap does nothing.
#include "engine/core/component.h"

class NativeRateButton : public engine::Component {
public:
    // When created: listens to the button on the same object.
    void Awake() override;

    // The button's click.
    void Rate() {}
};
