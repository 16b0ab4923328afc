#pragma once
// Progress of an asynchronous scene load or unload, polled by whoever started it.
#include "engine/core/event.h"

namespace engine {

struct AsyncOperation {
    // 0 to 1; a load stops at 0.9 while allowSceneActivation is false.
    float progress = 0;
    bool isDone = false;
    // A load holds its scene back (objects not yet created) until this is true.
    bool allowSceneActivation = true;
    Event<> completed;
};

}  // namespace engine
