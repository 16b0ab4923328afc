#pragma once
// The start-up entry, run once per process before the first scene is loaded.
namespace Tarnwick::Utils::Save {

class InitScript {
public:
    // In order: target frame rate 60; Settings::Instance().LoadDefaults() (starts the remote
    // fetch); LoadSave() from the connected store (the save database, which opens on first use,
    // restoring it from the backup when needed); open_app_count + 1; last_version = the running
    // version; the analytics SDK initialised. A store error in LoadSave leaves here and the later
    // steps do not run.
    static void OnBeforeSceneLoadRuntimeMethod();
};

}  // namespace Tarnwick::Utils::Save
