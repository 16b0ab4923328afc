#pragma once
// The loading picture of the loading scene. The game scene's level controller declares itself
// ready through End(); the picture goes once its minimum display time has passed.
#include "engine/core/component.h"

class LoadingScreen : public engine::Component {
public:
    float value = 0;          // load progress, 0 to 0.9
    bool endRequest = false;  // the game scene is ready

    // May be called at any time; takes effect after the minimum display time.
    void End() { endRequest = true; }
};
