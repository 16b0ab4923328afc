#pragma once
// Removes its object a set time after each time it is shown; hiding it in the meantime
// cancels that wait, and showing it again starts a new one.
#include "engine/core/component.h"
#include "engine/core/sequence.h"

class DestroyAfter : public engine::Cloneable<DestroyAfter> {
public:
    float Time = 0;  // seconds of game time

    // Each time the object is shown: starts the wait.
    void OnEnable() override { StartSequence(DestroyLater()); }
    // Each time it is hidden: the wait is dropped.
    void OnDisable() override { StopAllSequences(); }

private:
    engine::Sequence DestroyLater();
};
