#pragma once
// Opens the privacy window when the game scene starts; the window's Popup_Privacy decides
// whether it stays.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

class LoadedSceneScript : public engine::Component {
public:
    engine::Handle<engine::GameObject> WindowPrivacy;  // the privacy window (scene data)

    // Before the first frame: activates WindowPrivacy.
    void Start() override {
        if (auto* window = WindowPrivacy.get()) window->SetActive(true);
    }
};
