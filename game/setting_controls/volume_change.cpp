/*
 * Links a slider to the engine's master volume. Start reads the current volume into the slider,
 * then passes each later change on to the audio system, which holds the only copy of the value.
 */
#include "game/setting_controls/volume_change.h"

#include <stdexcept>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/ui/slider.h"
#include "game/config/con_var_binding.h"

namespace {

engine::AudioSystem& Audio(const engine::Component& c) {
    auto* audio = c.engine().GetSystem<engine::AudioSystem>();
    if (!audio) throw std::logic_error("VolumeChange needs the engine's AudioSystem");
    return *audio;
}

}  // namespace

void VolumeChange::Start() {
    auto& slider = Tarnwick::Utils::Config::RequireComponent<engine::Slider>(*this, "VolumeChange", "Slider");
    // Done before subscribing, so showing the current volume cannot call OnValueChanged.
    slider.SetValue(Audio(*this).masterVolume());
    slider.onValueChanged.Subscribe([self = handle<VolumeChange>()](float volume) {
        if (auto* change = self.get()) change->OnValueChanged(volume);
    });
}

void VolumeChange::OnValueChanged(float volume) {
    Audio(*this).SetMasterVolume(volume);
}
