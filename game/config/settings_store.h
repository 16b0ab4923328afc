#pragma once
// Where the settings registry reads saved values from and writes them to. The registry only knows
// this interface; the save database implements it and start-up connects the two, so the
// configuration code needs nothing of the persistence code.
#include <string>
#include <utility>
#include <vector>

namespace Tarnwick::Utils::Config {

class ConVar;

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // Names the store in error lines (the save database's file).
    virtual const std::string& StoreName() const = 0;
    // Every saved row as (name, value text). Errors propagate.
    virtual std::vector<std::pair<std::string, std::string>> GetConVars() = 0;
    // Writes each variable's name and invariant value text, all or nothing. Errors propagate.
    virtual void WriteConVars(const std::vector<const ConVar*>& list) = 0;
};

}  // namespace Tarnwick::Utils::Config
