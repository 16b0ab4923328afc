/*
 * Reads the stored consent once at start and either removes the popup or connects its two buttons.
 * Accept stores the flag that a later Start reads, which is what keeps the popup from coming back.
 */
#include "game/ui/popup_privacy.h"

#include "engine/core/engine.h"
#include "game/config/settings.h"
#include "game/config/settings_keys.h"
#include "services/browser.h"

namespace {
namespace Keys = Tarnwick::Utils::Config::Keys;
using Tarnwick::Utils::Config::Settings;
}  // namespace

void Popup_Privacy::Start() {
    if (Settings::Instance().getBool(Keys::kAcceptedPrivacy)) {
        engine().Destroy(gameObject());
        // Without this return a popup already marked for removal would still subscribe to its
        // buttons.
        return;
    }
    // The listeners capture a handle, not this, and check it on each click in case the popup has
    // gone.
    const auto self = handle<Popup_Privacy>();
    if (auto* accept = AcceptPrivacy.get())
        accept->onClick.Subscribe([self] {
            if (auto* popup = self.get()) popup->Accept();
        });
    if (auto* read = ReadPrivacy.get())
        read->onClick.Subscribe([self] {
            if (auto* popup = self.get()) popup->Show();
        });
}

void Popup_Privacy::Accept() {
    if (auto* tutorial = Tutorial.get()) tutorial->SetActive(true);
    Settings::Instance().setValue(Keys::kAcceptedPrivacy, true);
    engine().Destroy(gameObject());
}

void Popup_Privacy::Show() const {
    services::Browser::Instance().OpenURL(PrivacyURL);
}
