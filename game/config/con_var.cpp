/*
 * Takes a new value through three steps: setValue calls the kind's setInternalValue, which checks
 * or parses and then stores, and only then are subscribers told. Refusals and parse errors throw
 * before the store, so the old value survives them. The bool, integer, long and float kinds share
 * StoreTyped; the string kind takes text as it is. The remote kind refuses every set and is
 * written from the remote service instead.
 */
#include "game/config/con_var.h"

#include <exception>
#include <stdexcept>

#include "engine/core/log.h"
#include "game/config/remote_config_init.h"
#include "game/config/settings.h"

namespace Tarnwick::Utils::Config {
namespace {

// The typed kinds: text is parsed first, then the tag must be exactly T.
template <class T, class Parse>
bool StoreTyped(const ConVarValue& newValue, Parse parse, ConVarValue& out) {
    // Text is tested first because it is converted, not matched: "12" given to a ConVarInteger is
    // stored as the 32-bit number 12.
    if (const auto* text = std::get_if<std::string>(&newValue)) {
        out = parse(*text);  // a parse error propagates; nothing is stored
        return true;
    }
    // The tag decides, not the size of the number: a 64-bit 5 given to a ConVarInteger is refused
    // although it would fit.
    if (std::holds_alternative<T>(newValue)) {
        out = newValue;
        return true;
    }
    // Leaves out untouched; the callers turn this false into their refusal message.
    return false;
}

}  // namespace

ConVar::ConVar(std::string name, ConVarValue defaultValue, bool isPrestige, bool canBeSaved)
    : name(std::move(name)), value(std::move(defaultValue)), canBeSaved(canBeSaved), isPrestige(isPrestige) {}

std::string ConVar::ToString() const {
    return name + " " + ValueText();
}

bool ConVar::setValue(const ConVarValue& newValue) {
    // Copied before the set, because StoreValue overwrites the value in place and subscribers need
    // the earlier one.
    ConVarValue oldValue = value;
    const bool result = setInternalValue(newValue);
    // A copy: a subscriber that sets this variable again must not change what later ones see.
    ConVarValue stored = value;
    // If a set from 0 to 1 makes a subscriber set 2, later subscribers of this call still receive
    // 0 and 1, while getValue already gives 2.
    InvokeOnValue(oldValue, stored);
    return result;
}

void ConVar::InvokeOnValue(const ConVarValue& oldValue, const ConVarValue& newValue) {
    if (!OnValueChange.HasSubscribers()) return;
    try {
        OnValueChange.Invoke(*this, oldValue, newValue);
    } catch (const std::exception& e) {
        // The value is already stored by now, so the error ends here and setValue still returns
        // true to its caller.
        engine::Log::Error(e.what());
    } catch (...) {
        engine::Log::Error("unknown error in a change subscriber of " + name);
    }
}

void ConVar::Refuse(std::string_view pattern) const {
    std::string message(pattern);
    // Only the first "{0}" is replaced, 3 being its length: for player_carpet the integer pattern
    // becomes "ConVar player_carpet, accept only integer values". A pattern without it is thrown
    // unchanged.
    const auto at = message.find("{0}");
    if (at != std::string::npos) message.replace(at, 3, name);
    throw std::invalid_argument(message);
}

// The default is a bool and setInternalValue stores only bools, which is what lets getBool use
// std::get without a check. The integer and float kinds keep the same rule for their getters.
ConVarBool::ConVarBool(std::string name, bool defaultValue, bool isPrestige, bool canBeSaved)
    : ConVar(std::move(name), defaultValue, isPrestige, canBeSaved) {}

bool ConVarBool::setInternalValue(const ConVarValue& newValue) {
    ConVarValue parsed;
    // Parsing into a local keeps the current value intact when this line throws.
    if (!StoreTyped<bool>(newValue, ParseBool, parsed)) Refuse("ConVar {0}, accept only boolean values");
    StoreValue(std::move(parsed));
    return true;
}

ConVarInteger::ConVarInteger(std::string name, std::int32_t defaultValue, bool isPrestige, bool canBeSaved)
    : ConVar(std::move(name), defaultValue, isPrestige, canBeSaved) {}

bool ConVarInteger::setInternalValue(const ConVarValue& newValue) {
    ConVarValue parsed;
    if (!StoreTyped<std::int32_t>(newValue, ParseInt32, parsed))
        Refuse("ConVar {0}, accept only integer values");
    StoreValue(std::move(parsed));
    return true;
}

ConVarLong::ConVarLong(std::string name, std::int64_t defaultValue, bool isPrestige, bool canBeSaved)
    : ConVar(std::move(name), defaultValue, isPrestige, canBeSaved) {}

bool ConVarLong::setInternalValue(const ConVarValue& newValue) {
    ConVarValue parsed;
    if (!StoreTyped<std::int64_t>(newValue, ParseInt64, parsed))
        Refuse("ConVar {0}, accept only long int values");
    StoreValue(std::move(parsed));
    return true;
}

ConVarFloat::ConVarFloat(std::string name, float defaultValue, bool isPrestige, bool canBeSaved)
    : ConVar(std::move(name), defaultValue, isPrestige, canBeSaved) {}

bool ConVarFloat::setInternalValue(const ConVarValue& newValue) {
    ConVarValue parsed;
    if (!StoreTyped<float>(newValue, ParseFloat, parsed)) Refuse("ConVar {0}, accept only float values");
    StoreValue(std::move(parsed));
    return true;
}

ConVarString::ConVarString(std::string name, std::string defaultValue, bool isPrestige, bool canBeSaved)
    : ConVar(std::move(name), std::move(defaultValue), isPrestige, canBeSaved) {}

bool ConVarString::setInternalValue(const ConVarValue& newValue) {
    // There is no parsing here: the text "12" stays text, and the number 12 is refused.
    if (!std::holds_alternative<std::string>(newValue)) Refuse("ConVar {0}, accept only string values");
    StoreValue(newValue);
    return true;
}

ConVarBoolRemote::ConVarBoolRemote(std::string name, bool defaultValue, bool isPrestige, bool canBeSaved)
    : ConVar(std::move(name), defaultValue, isPrestige, canBeSaved) {
    Attach(Settings::Instance().getRemoteConfig());
}

ConVarBoolRemote::ConVarBoolRemote(std::string name, bool defaultValue, bool isPrestige, bool canBeSaved,
                                   RemoteConfigInit& remote)
    : ConVar(std::move(name), defaultValue, isPrestige, canBeSaved) {
    Attach(remote);
}

ConVarBoolRemote::~ConVarBoolRemote() {
    // The subscribed lambda captures this, so it must be removed before the variable goes. If the
    // remote object died first, remote_ dangles and must not be touched, hence the lifetime test.
    if (subscription_ != 0 && !remoteAlive_.expired()) remote_->OnValueLoaded.Unsubscribe(subscription_);
}

void ConVarBoolRemote::Attach(RemoteConfigInit& remote) {
    remote_ = &remote;
    remoteAlive_ = remote.Lifetime();
    // A fetch that has already completed is read at once; subscription_ then stays 0 and the
    // destructor has nothing to undo.
    if (remote.Fetched()) {
        RemoteSettings_Updated();
        return;
    }
    // Stays subscribed: every later completed fetch refreshes the value.
    subscription_ = remote.OnValueLoaded.Subscribe([this] { RemoteSettings_Updated(); });
}

void ConVarBoolRemote::RemoteSettings_Updated() {
    if (remoteAlive_.expired()) return;
    // Written directly: remote values raise no change event.
    StoreValue(remote_->Service().GetBool(getName(), false));
}

bool ConVarBoolRemote::setInternalValue(const ConVarValue&) {
    // Thrown before setValue reaches InvokeOnValue, so OnValueChange is not raised by a set on
    // this kind.
    throw std::invalid_argument("ConVar with remote config can't be changed!");
}

}  // namespace Tarnwick::Utils::Config
