#pragma once
// Ties the audio source on its object to a boolean setting (sound or music on): the source
// starts enabled or disabled as the setting stands, and later switches of the setting give it
// back its volume or silence it.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/config/con_var.h"

namespace Tarnwick::Utils::Helpers::Audio {

class AudioSourceController : public engine::Cloneable<AudioSourceController> {
public:
    std::string ConVarName;  // the ConVarBool followed
    engine::Handle<engine::AudioSource> source;
    float startVolume = 1;  // the source's volume when the component was created

    AudioSourceController() = default;
    explicit AudioSourceController(std::string conVarName) : ConVarName(std::move(conVarName)) {}
    // A copy follows the same variable once it is created itself.
    AudioSourceController(const AudioSourceController& o) : Cloneable(o), ConVarName(o.ConVarName) {}

    // Once, when the component is created: finds the source and the variable (an absent name or
    // another kind throws, and the component stays inert), enables or disables the source as
    // the variable stands and follows its changes.
    void Awake() override;
    // Once, when the component is destroyed: stops following the variable.
    void OnDestroy() override;

    // The variable's change event: true restores startVolume and enables the source; false
    // sets the volume to 0.
    void OnVolumeChanged(Config::ConVar& conVar, const Config::ConVarValue& oldValue,
                         const Config::ConVarValue& newValue);

private:
    Config::ConVarBool* conVar_ = nullptr;
    engine::SubscriptionId subscription_ = 0;
};

}  // namespace Tarnwick::Utils::Helpers::Audio
