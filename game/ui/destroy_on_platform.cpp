/*
 * Three components share one helper that destroys the whole object when its platform test holds;
 * the phone variant tests in Awake, the other two in Start.
 */
#include "game/ui/destroy_on_platform.h"

#include "engine/core/application.h"
#include "engine/core/engine.h"

namespace {

void DestroyOn(engine::Component& c, bool here) {
    if (here) c.engine().Destroy(c.gameObject());
}

}  // namespace

void Tarnwick::Utils::Helpers::UI::DestroyOnPhone::Awake() {
    DestroyOn(*this, engine::Application::IsPhone());
}

void DestroyOnAndroid::Start() {
    DestroyOn(*this, engine::Application::RunsOn() == engine::RuntimePlatform::Android);
}

void DestroyOnIOS::Start() {
    DestroyOn(*this, engine::Application::RunsOn() == engine::RuntimePlatform::IPhone);
}
