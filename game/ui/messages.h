#pragma once
// Messages by name: an object asks another to run a method it names, without knowing its
// type. A component that accepts messages derives from MessageReceiver and answers for the
// names it has; every other name is left to the object's other components.
#include <string_view>

namespace engine {
class GameObject;
}

namespace Tarnwick::Utils::Helpers {

class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    // Runs the method called `name` with `arg` and returns true, or returns false when this
    // component has no method of that name.
    virtual bool ReceiveMessage(std::string_view name, engine::GameObject& arg) = 0;
};

// Calls the method `name` on every component of `target` that has one (destroyed ones
// excepted), in component order; returns how many had it. Errors of a method propagate.
int SendMessage(engine::GameObject& target, std::string_view name, engine::GameObject& arg);

}  // namespace Tarnwick::Utils::Helpers
