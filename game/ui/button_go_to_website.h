#pragma once
// A button that opens a web page in the system browser.
#include <string>

#include "engine/core/component.h"

namespace Tarnwick::Utils::Helpers::UI {

class Button_GoToWebsite : public engine::Component {
public:
    std::string URL;  // the page (scene data)

    // When created: listens to the button on the same object.
    void Awake() override;

    // The button's click: opens URL.
    void GoToWebsite() const;
};

}  // namespace Tarnwick::Utils::Helpers::UI
