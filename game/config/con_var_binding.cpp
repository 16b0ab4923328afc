/*
 * Resolves a variable name through the settings registry to a reference of one concrete kind, and
 * later detaches a listener without touching a variable that has since been replaced.
 */
#include "game/config/con_var_binding.h"

#include <stdexcept>

#include "game/config/settings.h"

namespace Tarnwick::Utils::Config {
namespace {

template <class T>
T& Find(const std::string& name, const char* kind) {
    ConVar& conVar = Settings::Instance().getConVar(name);
    // The registry keeps ownership: the reference dangles once LoadDefaults empties the table, so
    // look the name up again after that.
    if (auto* typed = dynamic_cast<T*>(&conVar)) return *typed;
    throw InvalidCastError("Invalid cast: ConVar " + name + " isn't a " + kind);
}

}  // namespace

ConVarBool& FindConVarBool(const std::string& name) {
    return Find<ConVarBool>(name, "ConVarBool");
}

ConVarInteger& FindConVarInteger(const std::string& name) {
    return Find<ConVarInteger>(name, "ConVarInteger");
}

ConVarFloat& FindConVarFloat(const std::string& name) {
    return Find<ConVarFloat>(name, "ConVarFloat");
}

void UnsubscribeIfRegistered(const std::string& name, const ConVar* conVar, engine::SubscriptionId id) {
    if (!conVar || id == 0) return;
    ConVar* registered = nullptr;
    try {
        registered = &Settings::Instance().getConVar(name);
    } catch (const std::invalid_argument&) {
        return;  // the registry is gone, and the variable with it
    }
    // Only the address of conVar is compared, since the object may already be destroyed; the call
    // goes through the registry's own pointer.
    if (registered == conVar) registered->OnValueChange.Unsubscribe(id);
}

}  // namespace Tarnwick::Utils::Config
