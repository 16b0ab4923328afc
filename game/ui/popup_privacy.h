#pragma once
// The privacy-consent popup of the first start. Until the player accepts, it stays over the
// game; its read button opens the privacy policy in the system browser and leaves the popup
// open; its accept button activates the tutorial, stores accepted_privacy and removes the
// popup. Once accepted, it removes itself as soon as it starts.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"

class Popup_Privacy : public engine::Component {
public:
    engine::Handle<engine::Button> AcceptPrivacy;  // "Button_AcceptPrivacy" (scene data)
    engine::Handle<engine::Button> ReadPrivacy;    // "Button_ReadPrivacy" (scene data)
    engine::Handle<engine::GameObject> Tutorial;   // shown once the player has accepted (scene data)
    std::string PrivacyURL;                        // the privacy policy's address (a setting)

    // Before the first frame: removes the popup if the policy was accepted before, otherwise
    // listens to its two buttons.
    void Start() override;

    // The accept button's click.
    void Accept();
    // The read button's click.
    void Show() const;
};
