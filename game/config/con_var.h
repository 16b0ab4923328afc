#pragma once
// Configuration variables: every setting, counter and piece of progress is a named
// variable of one fixed kind. A variable refuses values of any other kind (no widening or
// narrowing), parses text into its own kind (that is how saved values come back), and announces
// every successful set to its subscribers, equal values included.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "game/config/value_text.h"

class RemoteConfigInit;

namespace Tarnwick::Utils::Config {

class ConVar;

// The change callback: the variable, the value before the set and the value after it.
using ConVarChanged =
    std::function<void(ConVar& conVar, const ConVarValue& oldValue, const ConVarValue& newValue)>;

class ConVar {
public:
    // Called after each successful set, in subscription order. A subscriber that throws stops
    // the call there; the error's text is logged and the set stands (see InvokeOnValue).
    engine::Event<ConVar&, const ConVarValue&, const ConVarValue&> OnValueChange;

    virtual ~ConVar() = default;
    ConVar(const ConVar&) = delete;
    ConVar& operator=(const ConVar&) = delete;

    const std::string& getName() const { return name; }
    bool CanBeSaved() const { return canBeSaved; }
    // Set from the table of defaults; nothing in the game reads it.
    bool IsPrestige() const { return isPrestige; }
    const ConVarValue& getValue() const { return value; }

    // "{name} {value text}", for example "player_carpet 3".
    virtual std::string ToString() const;
    // The value's invariant text form, as written to the save database.
    std::string ValueText() const { return ValueToText(value); }

    // The public setter: setInternalValue (its errors propagate, nothing changes), then the change
    // event with the old and the stored value. Returns true (a refused value throws instead).
    bool setValue(const ConVarValue& newValue);
    // Conveniences with the tag spelled by the argument's C++ type: int is a 32-bit integer,
    // std::int64_t a long, float a float, and string literals are text (never bool). A double is
    // deliberately ambiguous here: write 1.5f.
    bool setValue(bool v) { return setValue(ConVarValue(v)); }
    bool setValue(std::int32_t v) { return setValue(ConVarValue(v)); }
    bool setValue(std::int64_t v) { return setValue(ConVarValue(v)); }
    bool setValue(float v) { return setValue(ConVarValue(v)); }
    bool setValue(const std::string& v) { return setValue(ConVarValue(v)); }
    bool setValue(std::string_view v) { return setValue(ConVarValue(std::string(v))); }
    bool setValue(const char* v) { return setValue(v ? ConVarValue(std::string(v)) : ConVarValue()); }

protected:
    ConVar(std::string name, ConVarValue defaultValue, bool isPrestige, bool canBeSaved);

    // Stores a value of the kind's type (parsing text first where the kind accepts text), or
    // throws: the kind's refusal message, or the parser's FormatError / OverflowError.
    virtual bool setInternalValue(const ConVarValue& newValue) = 0;
    // Raises OnValueChange; a subscriber's error is caught and logged, later subscribers skipped.
    void InvokeOnValue(const ConVarValue& oldValue, const ConVarValue& newValue);

    void StoreValue(ConVarValue newValue) { value = std::move(newValue); }
    // Throws std::invalid_argument with `pattern`, "{0}" replaced by the name.
    [[noreturn]] void Refuse(std::string_view pattern) const;

private:
    std::string name;
    ConVarValue value;
    bool canBeSaved;
    bool isPrestige;
};

class ConVarBool final : public ConVar {
public:
    ConVarBool(std::string name, bool defaultValue, bool isPrestige, bool canBeSaved);
    bool getBool() const { return std::get<bool>(getValue()); }

protected:
    bool setInternalValue(const ConVarValue& newValue) override;
};

class ConVarInteger final : public ConVar {
public:
    ConVarInteger(std::string name, std::int32_t defaultValue, bool isPrestige, bool canBeSaved);
    std::int32_t getInt() const { return std::get<std::int32_t>(getValue()); }

protected:
    bool setInternalValue(const ConVarValue& newValue) override;
};

// Part of the family; no variable of the table of defaults uses it. No typed getter.
class ConVarLong final : public ConVar {
public:
    ConVarLong(std::string name, std::int64_t defaultValue, bool isPrestige, bool canBeSaved);

protected:
    bool setInternalValue(const ConVarValue& newValue) override;
};

class ConVarFloat final : public ConVar {
public:
    ConVarFloat(std::string name, float defaultValue, bool isPrestige, bool canBeSaved);
    float getFloat() const { return std::get<float>(getValue()); }

protected:
    bool setInternalValue(const ConVarValue& newValue) override;
};

// Text is the value itself, never converted; the empty text is a value.
class ConVarString final : public ConVar {
public:
    ConVarString(std::string name, std::string defaultValue, bool isPrestige, bool canBeSaved);

protected:
    bool setInternalValue(const ConVarValue& newValue) override;
};

// Read-only: the value comes from the remote-configuration service under the key `name`
// (fallback false, whatever the default), and is replaced without a change event each time a
// fetch completes. Every set is refused. Does not derive from ConVarBool.
class ConVarBoolRemote final : public ConVar {
public:
    // Consults the registry's remote-configuration object (Settings::getRemoteConfig).
    ConVarBoolRemote(std::string name, bool defaultValue, bool isPrestige, bool canBeSaved);
    // The same with the remote-configuration object given (tests, or a registry being built).
    ConVarBoolRemote(std::string name, bool defaultValue, bool isPrestige, bool canBeSaved,
                     RemoteConfigInit& remote);
    ~ConVarBoolRemote() override;

    // Subscribed to RemoteConfigInit::OnValueLoaded: reads the remote value again.
    void RemoteSettings_Updated();

protected:
    bool setInternalValue(const ConVarValue& newValue) override;

private:
    void Attach(RemoteConfigInit& remote);

    RemoteConfigInit* remote_ = nullptr;       // not owned; valid while remoteAlive_ locks
    std::weak_ptr<const void> remoteAlive_;    // expires when the remote object is destroyed
    engine::SubscriptionId subscription_ = 0;  // 0 when not subscribed
};

}  // namespace Tarnwick::Utils::Config
