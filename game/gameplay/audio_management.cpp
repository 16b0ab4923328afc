/*
 * Drives a music source and a jingle source from two sides: the saved sound and music settings,
 * and the stage numbers the Cleaner announces. GiveReferences must run before stage events can
 * arrive; it starts Subscribe, which waits three frame ends, listens, and replays the current
 * stage. Cleaner_OnStageChange then sets clip, pitch, volume and looping, while HandOver swaps the
 * opening for its follow-up after a timed wait. The sound setting enables or disables both
 * sources, and Play and End check the music source's flag before starting anything.
 */
#include "game/gameplay/audio_management.h"

#include <variant>

#include "game/config/settings.h"
#include "game/config/settings_keys.h"
#include "game/gameplay/carpet_management.h"
#include "game/gameplay/cleaner.h"
#include "game/gameplay/cleaning_rules.h"

namespace {
using Tarnwick::Utils::Config::ConVar;
using Tarnwick::Utils::Config::ConVarValue;
using Tarnwick::Utils::Config::Settings;
namespace Keys = Tarnwick::Utils::Config::Keys;
}  // namespace

void AudioManagement::Awake() {
    auto& sound = Settings::Instance().getConVar(Keys::kSoundEnabled);
    // The registry outlives the scene: a destroyed component must not be called.
    soundSubscription = sound.OnValueChange.Subscribe(
        [self = handle<AudioManagement>()](ConVar& cv, const ConVarValue& oldValue,
                                           const ConVarValue& newValue) {
            if (auto* a = self.get()) a->Cv_OnValueChange(cv, oldValue, newValue);
        });
    // Subscribing reports later changes only, so the saved value is applied by hand. Passing it as
    // both old and new works because the handler reads just the new one.
    Cv_OnValueChange(sound, sound.getValue(), sound.getValue());
    auto& music = Settings::Instance().getConVar(Keys::kMusicEnabled);
    musicSubscription = music.OnValueChange.Subscribe(
        [self = handle<AudioManagement>()](ConVar&, const ConVarValue&, const ConVarValue&) {
            if (auto* a = self.get()) a->ApplyMusicSetting();
        });
    ApplyMusicSetting();
}

// Scenes set the sources after creating the component, so at Awake they may not be there yet:
// without this a saved "False" would leave them enabled.
void AudioManagement::Start() {
    auto& sound = Settings::Instance().getConVar("sound_enabled");
    Cv_OnValueChange(sound, sound.getValue(), sound.getValue());
    ApplyMusicSetting();
}

void AudioManagement::OnDestroy() {
    Settings::Instance().getConVar(Keys::kSoundEnabled).OnValueChange.Unsubscribe(soundSubscription);
    Settings::Instance().getConVar(Keys::kMusicEnabled).OnValueChange.Unsubscribe(musicSubscription);
}

// Muted rather than disabled: a disabled source forgets its place and would stay silent until
// the next stage started it again.
void AudioManagement::ApplyMusicSetting() {
    if (auto* s = source.get()) s->settings.mute = !Settings::Instance().getBool(Keys::kMusicEnabled);
}

void AudioManagement::Cv_OnValueChange(ConVar&, const ConVarValue&, const ConVarValue& newValue) {
    const bool on = std::get<bool>(newValue);
    if (auto* s = source.get()) s->SetEnabled(on);
    if (auto* s = cameraSource.get()) s->SetEnabled(on);
}

void AudioManagement::GiveReferences(Cleaner& cleaner_, CarpetManagement& management_) {
    // Ends whatever this source was playing and turns looping off, so the jingle sounds once per
    // End.
    if (auto* s = cameraSource.get()) {
        s->Stop();
        s->settings.loop = false;
    }
    cleaner = &cleaner_;
    // The management owns the cleaner, so this handle also tells whether the raw cleaner pointer
    // is still valid; Subscribe and HandOver test it after their waits.
    management = management_.handle<CarpetManagement>();
    StartSequence(Subscribe());
}

// The first stage has announced itself before anyone listened, so it is replayed by hand.
engine::Sequence AudioManagement::Subscribe() {
    for (int i = 0; i < 3; ++i) co_await engine::WaitEndOfFrame{};
    if (!management) co_return;
    cleaner->OnStageChange.Subscribe([self = handle<AudioManagement>()](std::int32_t stage) {
        if (auto* a = self.get()) a->Cleaner_OnStageChange(stage);
    });
    Cleaner_OnStageChange(cleaner->GetStage());
}

void AudioManagement::Play() {
    if (auto* s = source.get(); s && s->enabled()) s->Play();
}

void AudioManagement::Cleaner_OnStageChange(std::int32_t stage) {
    auto* s = source.get();
    if (!s) return;
    switch (stage) {
        case CleaningRules::kFirstStage:
            // Undoes what later stages leave behind, such as pitch 0.7, volume 0.4 or looping off.
            // Mute is carried over, or a new carpet would unmute music the player has switched
            // off.
            s->settings = {Stage1_Start, 1, 1, true, s->settings.playOnAwake, s->settings.mute};
            Play();
            // Drops a hand-over still pending from an earlier opening, which would swap the clip
            // too soon. Without an opening clip the new wait is 0 seconds.
            StopAllSequences();
            StartSequence(HandOver(Stage1_Start ? Stage1_Start->length() : 0));
            break;
        case CleaningRules::kSecondStage:
            // Restarts the current clip at a lower pitch. A pending hand-over stays alive and
            // changes only the clip, so the follow-up keeps the 0.7.
            s->settings.volume = 1;
            s->settings.pitch = 0.7f;
            Play();
            break;
        case CleaningRules::kThirdStage:
            s->settings.pitch = 1;
            if (management && management->IsRounded()) {
                s->settings.volume = 0.4f;
                s->settings.clip = Stage3_Continue;
                Play();
            } else {
                s->Stop();
            }
            break;
        case CleaningRules::kRollerTenth:
            s->settings.clip = Stage3_Alt;
            s->settings.loop = false;
            Play();
            break;
        default:
            break;
    }
}

engine::Sequence AudioManagement::HandOver(float seconds) {
    co_await engine::WaitSeconds{seconds};
    // Past the second stage the clip is the later stages' choice, so a late hand-over leaves it
    // alone.
    if (!management || cleaner->GetStage() > CleaningRules::kSecondStage) co_return;
    if (auto* s = source.get()) s->settings.clip = Stage1_Continue;
    Play();
}

void AudioManagement::End() {
    if (auto* s = source.get()) s->Stop();
    auto* jingle = cameraSource.get();
    if (!jingle) return;
    jingle->settings.clip = LevelEnd;
    // The music source's enabled flag stands for the sound setting here: with sound off, or with
    // no music source, the jingle is prepared but not played.
    if (auto* s = source.get(); s && s->enabled()) jingle->Play();
}
