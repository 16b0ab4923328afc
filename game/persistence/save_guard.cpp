#include "game/persistence/save_guard.h"

#include "content/service_keys.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "game/config/settings.h"
#include "game/config/settings_keys.h"
#include "game/persistence/sql_connection.h"
#include "game/persistence/timestamp_frame.h"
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
    instance = handle<SaveGuard>();
    StartSequence(AutoSave());
}

void SaveGuard::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void SaveGuard::Start() {
    ConnectAttributionDuringFirstStarts();
}

void SaveGuard::SaveGame() {
    // After the player's reset the game is on its way out: saving now would bring the deleted
    // progress back.
    if (SQLConnection::Instance().SaveFilesRemoved()) return;
    OnBeforeSaveGame.Invoke();
    // The backup is renewed only from a main file that checks out, and never deleted first:
    // an interrupted or failed save keeps the previous backup.
    SQLConnection::Instance().RenewBackup();
    Settings::Instance().setValue(Utils::Config::Keys::kOfflineIncome, TimestampFrame::TimestampSecond);
    Settings::Instance().DumpConVars();
    OnSaveGame.Invoke();
}

engine::Sequence SaveGuard::AutoSave() {
    // An error in a save ends this loop (and is logged); focus and pause saves go on.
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
