#pragma once
// The save scheduler: saves every 30 seconds of game time, on every pause and resume and on
// every focus loss and gain. Focus and pause also stop and restart game time. What else happens
// when the game goes to the background (the inactivity notifications) subscribes to OnFocusLost.
// Once the player has reset the save (Button_RemoveSave), no trigger saves any more.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/sequence.h"

namespace Tarnwick::Sallowby::Save {

class SaveGuard : public engine::Component {
public:
    using SaveGameEvent = engine::Event<>;

    // Raised at the end of each save.
    SaveGameEvent OnSaveGame;
    // Raised at the start of each save, before anything is written; subscribers write their
    // own state to the database here.
    SaveGameEvent OnBeforeSaveGame;
    // Raised on focus loss once that save is done and the database closed.
    SaveGameEvent OnFocusLost;

    // The scheduler of the current scene, set when one is created.
    static SaveGuard* Instance() { return instance.get(); }

    std::string DatabasePath;
    std::string DatabaseBackupPath;

    // One save, now.
    void ForceSaveGame() { SaveGame(); }

    // When created: finds its paths and starts periodic saving.
    void Awake() override;
    // Before the first frame: connects install attribution during the first three starts.
    void Start() override;
    // Focus gained: time runs, the database reopens, one save. Lost: time stops, one save,
    // the database closes, OnFocusLost is raised.
    void OnApplicationFocus(bool focused) override;
    // Paused or resumed: one save first; then time stops, or runs and attribution connects.
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void SaveGame();
    engine::Sequence AutoSave();
    void ConnectAttributionDuringFirstStarts();

    static inline engine::Handle<SaveGuard> instance;
};

}  // namespace Tarnwick::Sallowby::Save
