/*
 * Ties a component to its owning object and, through it, to the engine running its scene. Starting
 * a sequence without an engine throws, while stopping sequences or changing the enabled flag
 * without one is allowed.
 */
#include "engine/core/component.h"

#include <stdexcept>
#include <typeinfo>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

Component::~Component() {
    // The registry holds plain pointers, so a component being freed has to empty its slot or a
    // later walk would read freed memory.
    if (registry_) registry_->Forget(*this);
}

Transform& Component::transform() const {
    return owner_->transform();
}

Engine& Component::engine() const {
    Engine* e = owner_ ? owner_->engine() : nullptr;
    if (!e) throw std::logic_error(TypeName() + " is not in a loaded scene");
    return *e;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->scene() && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_) owner_->RefreshActiveRecursively();
}

void Component::StartSequence(Sequence sequence) {
    engine().StartSequence(*this, std::move(sequence));
}

void Component::StopAllSequences() {
    if (Engine* e = owner_ ? owner_->engine() : nullptr) e->StopAllSequences(*this);
}

std::shared_ptr<Component> Component::Clone() const {
    throw std::logic_error(TypeName() + " cannot be copied by a template: derive it from engine::Cloneable");
}

std::string Component::TypeName() const {
    return typeid(*this).name();
}

}  // namespace engine
