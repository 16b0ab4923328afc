#pragma once
// Lookups for the components that keep a variable: the variable by name, of the one kind the
// component works with. A variable of another kind is an invalid cast (a ConVarBoolRemote is not
// a ConVarBool), which a component meets when it is created and then stays inert.
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "game/config/con_var.h"

namespace Tarnwick::Utils::Config {

class InvalidCastError : public std::bad_cast {
public:
    explicit InvalidCastError(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// "Not found ConVar : " + name (std::invalid_argument) when absent; InvalidCastError
// "Invalid cast: ConVar {name} isn't a ConVarBool" when of another kind.
ConVarBool& FindConVarBool(const std::string& name);
ConVarInteger& FindConVarInteger(const std::string& name);
ConVarFloat& FindConVarFloat(const std::string& name);

// The component of kind T on the same object as `control`; std::logic_error "{control} on
// {object}: its object has no {kind}" when there is none (a screen built wrong).
template <class T>
T& RequireComponent(const engine::Component& control, const char* controlName, const char* kind) {
    if (T* found = control.GetComponent<T>()) return *found;
    throw std::logic_error(std::string(controlName) + " on " + control.gameObject().name +
                           ": its object has no " + kind);
}

// Unsubscribes from the variable registered as `name`, if `conVar` is still that variable:
// a registry built again (tests) has let the old one go.
void UnsubscribeIfRegistered(const std::string& name, const ConVar* conVar, engine::SubscriptionId id);

}  // namespace Tarnwick::Utils::Config
