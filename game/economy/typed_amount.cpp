#include "game/economy/typed_amount.h"

#include <stdexcept>

#include "game/config/value_text.h"

namespace Tarnwick::Utils::Player {

std::optional<float> TypedAmount(const engine::Handle<engine::InputField>& field) {
    const engine::InputField* typed = field.get();
    if (!typed) return std::nullopt;
    try {
        return Config::ParseFloat(typed->text());
    } catch (const std::exception&) {
        return std::nullopt;  // not a number, or too large for one: the tester's typo
    }
}

}  // namespace Tarnwick::Utils::Player
