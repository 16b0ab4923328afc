#pragma once
// Removes its object a set time after each time it is shown; hiding the object in the meantime
// ends that wait with the object's other sequences, and showing it again starts a new one.
#include "engine/core/component.h"
#include "engine/core/sequence.h"

class DestroyAfter : public engine::Cloneable<DestroyAfter> {
public:
    float Time = 0;  // seconds of game time

    // Each time the object is shown: starts the wait.
    void OnEnable() override { StartSequence(DestroyLater()); }

private:
    engine::Sequence DestroyLater();
};
