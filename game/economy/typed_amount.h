#pragma once
// An amount of money typed into a text field by a tester.
#include <optional>

#include "engine/core/handle.h"
#include "engine/ui/input_field.h"

namespace Tarnwick::Utils::Player {

// The field's text as a number: optional sign, digits with an optional '.', optional exponent,
// surrounding white space ignored, whatever the process locale (the invariant form of saved
// values; no thousands separators). Nothing for no field, a text that is not such a number or
// one beyond the float range. "NaN" and "Infinity" parse; the account refuses them.
std::optional<float> TypedAmount(const engine::Handle<engine::InputField>& field);

}  // namespace Tarnwick::Utils::Player
