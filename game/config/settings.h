#pragma once
// The settings registry: the one table of every configuration variable with its kind,
// default and flags; typed access by name; saved values applied over the defaults at start-up;
// every saveable variable handed to the settings store at each save. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/config/con_var.h"
#include "game/config/remote_config_init.h"
#include "game/config/settings_store.h"

namespace Tarnwick::Utils::Config {

class Settings {
public:
    // The single registry, created on first access with no variables; never torn down.
    static Settings& Instance();
    // Back to the state of first access (no variables, no remote object), letting go of the
    // remote-configuration service; the store stays connected. Tests only: several tests may
    // share one process.
    static void ResetForTests();

    // Where LoadSave and DumpConVars go: called each time, so the store may be created lazily
    // and replaced. Start-up connects the save database before the first LoadSave.
    using StoreAccess = std::function<SettingsStore&()>;
    void ConnectStore(StoreAccess access) { store = std::move(access); }

    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Throws std::invalid_argument "Not found ConVar : " + name when absent.
    ConVar& getConVar(const std::string& name);

    // Looks the name up, then the variable's own setValue (its errors propagate).
    void setValue(const std::string& name, const ConVarValue& value);
    void setValue(const std::string& name, bool v) { setValue(name, ConVarValue(v)); }
    void setValue(const std::string& name, std::int32_t v) { setValue(name, ConVarValue(v)); }
    void setValue(const std::string& name, std::int64_t v) { setValue(name, ConVarValue(v)); }
    void setValue(const std::string& name, float v) { setValue(name, ConVarValue(v)); }
    void setValue(const std::string& name, const std::string& v) { setValue(name, ConVarValue(v)); }
    void setValue(const std::string& name, std::string_view v) {
        setValue(name, ConVarValue(std::string(v)));
    }
    void setValue(const std::string& name, const char* v) {
        setValue(name, v ? ConVarValue(std::string(v)) : ConVarValue());
    }

    // Typed getters: "Not found ConVar : " + name, or the getter's type message.
    std::int32_t getInt(const std::string& name);    // ConVarInteger only
    float getFloat(const std::string& name);         // ConVarFloat only
    bool getBool(const std::string& name);           // ConVarBool or ConVarBoolRemote
    std::string getString(const std::string& name);  // ConVarString only

    // The remote-configuration object created by LoadDefaults; std::logic_error before that.
    RemoteConfigInit& getRemoteConfig();

    // Adds one to an Integer or Long (holding at the largest value) or a Float variable through
    // setValue, so the change event is raised; any other kind is left alone silently.
    void IncrementConVar(const std::string& name);

    // Empties (or creates) the table, creates the remote-configuration object (which starts a
    // fetch), then registers the 41 variables in table order.
    void LoadDefaults();
    // Applies every saved row over the defaults. A bad row is skipped (the variable keeps its
    // value; a row with an unparsable or refused value logs one line); a store error propagates.
    // Both throw std::logic_error when no store is connected.
    void LoadSave();
    // Writes every variable with canBeSaved, in registration order, in one transaction.
    void DumpConVars();

    // Every registered variable, in registration order.
    std::vector<const ConVar*> RegisteredConVars() const;

    // Why a saved value text of `name` cannot be read back by its variable (the parser's
    // message), or nothing when it can, when its variable takes any text, or when no variable
    // of that name is registered. Changes nothing. The save database calls a file whose values
    // cannot be read back damaged.
    std::optional<std::string> UnreadableSavedValue(const std::string& name, const std::string& text) const;

private:
    Settings() = default;

    SettingsStore& Store();

    // A second variable with the same name is a programmer error: std::logic_error.
    void AddNewConVar(std::unique_ptr<ConVar> convar);
    void SaveCVars(const std::vector<const ConVar*>& list);

    struct ConVarMap {
        std::vector<std::unique_ptr<ConVar>> ordered;     // registration order, owning
        std::unordered_map<std::string, ConVar*> byName;  // exact, case-sensitive
    };
    std::unique_ptr<ConVarMap> convars;
    std::unique_ptr<RemoteConfigInit> remoteConfigInit;
    StoreAccess store;
};

}  // namespace Tarnwick::Utils::Config
