/*
 * Connects the click of the button on the same object to the system browser; without a button
 * nothing is subscribed.
 */
#include "game/ui/button_go_to_website.h"

#include "engine/ui/button.h"
#include "services/browser.h"

namespace Tarnwick::Utils::Helpers::UI {

void Button_GoToWebsite::Awake() {
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.Subscribe([self = handle<Button_GoToWebsite>()] {
            if (auto* link = self.get()) link->GoToWebsite();
        });
}

void Button_GoToWebsite::GoToWebsite() const {
    services::Browser::Instance().OpenURL(URL);
}

}  // namespace Tarnwick::Utils::Helpers::UI
