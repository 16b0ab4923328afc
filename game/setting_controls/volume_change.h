#pragma once
// A slider for the master volume of all sound. The volume is not a setting: it is not saved,
// and every start of the game begins at the engine's default.
#include "engine/core/component.h"

class VolumeChange : public engine::Cloneable<VolumeChange> {
public:
    // Once, before the component's first frame: the slider on the object shows the master
    // volume and from then on sets it.
    void Start() override;

    // The slider's value change: the master volume becomes `volume` (0 to 1), heard at once.
    void OnValueChanged(float volume);
};
