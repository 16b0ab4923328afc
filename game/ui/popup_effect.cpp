#include "game/ui/popup_effect.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

engine::AnimatorControllerPtr PopupEffect::controller(const engine::Scene* scene) {
    const auto* shared = scene ? scene->registry().Kept<Shared>() : nullptr;
    return shared ? shared->controller : nullptr;
}

void PopupEffect::Prepare() {
    engine::AnimatorControllerPtr& controller = gameObject().scene()->registry().Keep<Shared>().controller;
    if (!controller) {
        controller = engine::Resources::Load<engine::AnimatorController>(kControllerName);
        if (!controller)
            engine::Log::Error(std::string("PopupEffect: no animator controller resource ") +
                               kControllerName);
    }
    auto* own = gameObject().GetComponent<engine::Animator>();
    if (!own) return;
    animator = own->handle<engine::Animator>();
    // Giving an animator its controller again would restart it and cut a running opening short.
    if (own->controller() != controller) own->SetController(controller);
}

void PopupEffect::OnEnable() {
    if (!animator) Prepare();
    // A controller without the opening state is an art error; Play says so in the log.
    if (auto* a = animator.get(); a && a->controller()) a->Play(kOpeningState);
}
