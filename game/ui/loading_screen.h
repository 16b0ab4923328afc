#pragma once
// What the game scene tells the loading screen: the level controller declares itself ready through
// End(). There is no loading scene yet, so nothing shows a picture, fills `value` or acts on the
// request; the game scene starts directly.
#include "engine/core/component.h"

class LoadingScreen : public engine::Component {
public:
    float value = 0;          // load progress, 0 to 0.9
    bool endRequest = false;  // the game scene is ready

    // May be called at any time; only records the request.
    void End() { endRequest = true; }
};
