#include "game/persistence/save_guard.h"

#include "content/service_keys.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/config/settings.h"
#include "game/config/settings_keys.h"
#include "game/config/timestamp_frame.h"
#include "game/persistence/sql_connection.h"
#include "services/attribution.h"

namespace Tarnwick::Sallowby::Save {

using Utils::Config::Settings;
using Utils::SQL::SQLConnection;

namespace {
constexpr float kAutoSaveSeconds = 30.f;
// Attribution is connected during the first starts only.
constexpr int kAttributionStarts = 3;
}  // namespace

void SaveGuard::Awake() {
    DatabasePath = SQLConnection::Instance().DatabasePath();
    DatabaseBackupPath = DatabasePath + ".bak";
    gameObject().scene()->registry().Set(*this);
    StartSequence(AutoSave());
}

void SaveGuard::OnDestroy() {
    if (engine::Scene* scene = gameObject().scene()) scene->registry().Forget(*this);
}

void SaveGuard::Start() {
    ConnectAttributionDuringFirstStarts();
}

void SaveGuard::SaveGame() {
    SaveOutcome outcome = Save();
    // A failure that repeats at every save is reported once; the end of the run reports again.
    if (outcome.Failed() && outcome != lastSave) {
        const auto& database = SQLConnection::Instance();
        if (outcome.result == SaveOutcome::Result::NotSaved)
            engine::Log::Error("Save failed: " + outcome.reason + "; " + database.DatabasePath() +
                               " keeps the previous save");
        else
            engine::Log::Error("Backup not renewed: " + outcome.reason + "; " + database.BackupPath() +
                               " keeps an older save, this one is in " + database.DatabasePath());
    }
    lastSave = std::move(outcome);
}

SaveOutcome SaveGuard::Save() {
    using Result = SaveOutcome::Result;
    SQLConnection& database = SQLConnection::Instance();
    if (database.SaveRemoved()) return {Result::SaveRemoved, {}};
    try {
        // Damage done to the file since it was opened is found before anything is written.
        database.ReopenChecked();
        // Every row of this save (the subscribers' and the settings) lands in one commit, and
        // only then is the file copied: neither file ever holds half a save.
        database.BeginSave();
        OnBeforeSaveGame.Invoke();
        Settings::Instance().setValue(Utils::Config::Keys::kOfflineIncome, TimestampFrame::TimestampSecond);
        Settings::Instance().DumpConVars();
        database.CommitSave();
    } catch (const std::exception& e) {
        database.CloseConnection();  // rolls back what this save had written
        return {Result::NotSaved, e.what()};
    }
    // The backup is renewed only from a main file that checks out, and never deleted first:
    // a failed renewal keeps the previous backup, and this save stays in the main file.
    std::string backupError;
    try {
        database.RenewBackup();
    } catch (const std::exception& e) {
        backupError = e.what();
    }
    try {
        OnSaveGame.Invoke();
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());  // the save itself is done
    }
    if (!backupError.empty()) return {Result::BackupKept, backupError};
    return {Result::Saved, {}};
}

engine::Sequence SaveGuard::AutoSave() {
    // A failed save does not end this loop: the next one may succeed (space freed, say).
    for (;;) {
        co_await engine::WaitSeconds{kAutoSaveSeconds};
        SaveGame();
    }
}

void SaveGuard::OnApplicationFocus(bool focused) {
    if (focused) {
        engine::Time::SetTimeScale(1);
        SQLConnection::Instance().OpenConnection();
        SaveGame();
        return;
    }
    engine::Time::SetTimeScale(0);
    SaveGame();
    SQLConnection::Instance().CloseConnection();
    OnFocusLost.Invoke();
}

void SaveGuard::OnApplicationPause(bool paused) {
    SaveGame();
    if (paused) {
        engine::Time::SetTimeScale(0);
        return;
    }
    engine::Time::SetTimeScale(1);
    ConnectAttributionDuringFirstStarts();
}

void SaveGuard::ConnectAttributionDuringFirstStarts() {
    if (Settings::Instance().getInt(Utils::Config::Keys::kOpenAppCount) > kAttributionStarts) return;
    services::Attribution::Instance().GetInstance(content::ServiceKeys::Get().attributionApiKey).Connect();
}

}  // namespace Tarnwick::Sallowby::Save
