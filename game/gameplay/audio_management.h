#pragma once
// The music of the cleaning stages and the end-of-carpet jingle. Follows the stages through the
// Cleaner's stage event; both sources follow the "sound_enabled" setting, and the music source
// is muted while "music_enabled" is off (it keeps its place, so switching back on resumes it).
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/sequence.h"
#include "game/config/con_var.h"

class CarpetManagement;
class Cleaner;

class AudioManagement : public engine::Component {
public:
    engine::Handle<engine::AudioSource> source;        // the stage music
    engine::Handle<engine::AudioSource> cameraSource;  // the end-of-carpet jingle
    engine::AudioClipPtr Stage1_Start;                 // opening music of a carpet
    engine::AudioClipPtr Stage1_Continue;              // music that follows the opening
    engine::AudioClipPtr Stage3_Continue;              // third-stage music of rounded carpets
    engine::AudioClipPtr Stage3_Alt;                   // the roller's progress sound
    engine::AudioClipPtr LevelEnd;                     // end-of-carpet jingle
    Cleaner* cleaner = nullptr;                        // owned by `management`; set by GiveReferences
    engine::Handle<CarpetManagement> management;       // set by GiveReferences

    // Once, when created: follows "sound_enabled" and "music_enabled" from now on, starting
    // with their current values.
    void Awake() override;
    // Once, before its first frame: applies both settings again, to the sources the scene has
    // set since it was created.
    void Start() override;
    // When destroyed: stops following the settings.
    void OnDestroy() override;

    void Cv_OnValueChange(Tarnwick::Utils::Config::ConVar& conVar,
                          const Tarnwick::Utils::Config::ConVarValue& oldValue,
                          const Tarnwick::Utils::Config::ConVarValue& newValue);
    // Called by the level controller when it starts.
    void GiveReferences(Cleaner& cleaner, CarpetManagement& management);
    void Cleaner_OnStageChange(std::int32_t stage);
    // Called by the level controller at the end of a carpet.
    void End();

private:
    engine::Sequence Subscribe();
    engine::Sequence HandOver(float seconds);
    void Play();

    void ApplyMusicSetting();

    engine::SubscriptionId soundSubscription = 0;
    engine::SubscriptionId musicSubscription = 0;
};
