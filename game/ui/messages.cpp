#include "game/ui/messages.h"

#include "engine/core/game_object.h"

namespace Tarnwick::Utils::Helpers {

int SendMessage(engine::GameObject& target, std::string_view name, engine::GameObject& arg) {
    int received = 0;
    // A copy: a method may add or remove components.
    const auto& components = target.components();
    for (const auto& c : components) {
        if (c->IsDestroyed()) continue;
        if (auto* receiver = dynamic_cast<MessageReceiver*>(c.get()))
            if (receiver->ReceiveMessage(name, arg)) ++received;
    }
    return received;
}

}  // namespace Tarnwick::Utils::Helpers
