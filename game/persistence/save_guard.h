#pragma once
// The save scheduler: saves every 30 seconds of game time, on every pause and resume and on
// every focus loss and gain. Focus and pause also stop and restart game time. What else happens
// when the game goes to the background (the inactivity notifications) subscribes to OnFocusLost.
//
// A save that fails is not an error of the caller: its outcome is kept (LastSave) and logged in
// one line when it differs from the save before, the periodic save goes on trying, and the
// focus and pause steps after the save still run.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/scene.h"
#include "engine/core/sequence.h"
#include "game/persistence/save_outcome.h"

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

    // The scheduler of `scene`, set when one is created there; nullptr while it has none (or
    // for no scene). Each scene has its own, so a rebuilt scene never answers with the last one's.
    static SaveGuard* Instance(const engine::Scene* scene) { return engine::FindInScene<SaveGuard>(scene); }

    std::string DatabasePath;
    std::string DatabaseBackupPath;

    // One save, now.
    void ForceSaveGame() { SaveGame(); }
    // What the latest save achieved (Result::None before the first).
    const SaveOutcome& LastSave() const { return lastSave; }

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
    // One save; keeps its outcome and logs a new failure.
    void SaveGame();
    // The steps of one save, the one path every save takes: reopen the file checked, write the
    // subscribers' rows (OnBeforeSaveGame) and the settings in one transaction, commit, then
    // renew the backup from the committed file, then OnSaveGame. Nothing is written after the
    // save files were removed. An error before the commit rolls the whole save back; a backup
    // that cannot be renewed leaves this save in the main file.
    SaveOutcome Save();
    engine::Sequence AutoSave();
    void ConnectAttributionDuringFirstStarts();

    SaveOutcome lastSave;
};

}  // namespace Tarnwick::Sallowby::Save
