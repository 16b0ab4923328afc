/*
 * Keeps an audio source in step with a boolean setting. Awake finds both, applies the current
 * value and subscribes; each later change goes through OnVolumeChanged until OnDestroy ends the
 * subscription.
 */
#include "game/setting_controls/audio_source_controller.h"

#include "engine/core/game_object.h"
#include "game/config/con_var_binding.h"

namespace Tarnwick::Utils::Helpers::Audio {

void AudioSourceController::Awake() {
    auto& audio =
        Config::RequireComponent<engine::AudioSource>(*this, "AudioSourceController", "AudioSource");
    source = audio.handle<engine::AudioSource>();
    // Read before any change can silence the source: a volume of 0.6 goes to 0 when switched off
    // and returns to 0.6 when switched on.
    startVolume = audio.settings.volume;
    Config::ConVarBool& conVar = Config::FindConVarBool(ConVarName);
    audio.SetEnabled(conVar.getBool());
    conVar_ = &conVar;
    subscription_ = conVar.OnValueChange.Subscribe(
        [self = handle<AudioSourceController>()](Config::ConVar& cv, const Config::ConVarValue& o,
                                                 const Config::ConVarValue& n) {
            if (auto* controller = self.get()) controller->OnVolumeChanged(cv, o, n);
        });
}

void AudioSourceController::OnDestroy() {
    Config::UnsubscribeIfRegistered(ConVarName, conVar_, subscription_);
    conVar_ = nullptr;
    subscription_ = 0;
}

void AudioSourceController::OnVolumeChanged(Config::ConVar&, const Config::ConVarValue&,
                                            const Config::ConVarValue& newValue) {
    engine::AudioSource* audio = source.get();
    if (!audio) return;
    if (std::get<bool>(newValue)) {
        audio->settings.volume = startVolume;
        audio->SetEnabled(true);
    } else {
        // The source stays enabled here, whereas a setting that is false at Awake disables it.
        audio->settings.volume = 0;
    }
}

}  // namespace Tarnwick::Utils::Helpers::Audio
