/*
 * Keeps the list of components usable while hooks add, free or destroy some in the middle of a
 * walk. Freed components leave null slots, which are closed up once the last walk ends, and a
 * generation number tells the per-kind lists when their slots are out of date.
 */
#include "engine/core/component_registry.h"

#include "engine/core/game_object.h"

namespace engine {

ComponentRegistry::~ComponentRegistry() {
    // Components may outlive the engine (a test holding one); they must not call back.
    for (Component* c : slots_)
        if (c) c->registry_ = nullptr;
}

void ComponentRegistry::Add(Component& c) {
    if (c.registry_ == this) return;
    c.registry_ = this;
    c.registrySlot_ = slots_.size();
    slots_.push_back(&c);
    ++generation_;
}

void ComponentRegistry::Forget(Component& c) {
    // The generation stays as it is: cached slot numbers remain right, and a walk finds null here
    // and moves on.
    slots_[c.registrySlot_] = nullptr;
    c.registry_ = nullptr;
    gaps_ = true;
}

void ComponentRegistry::Compact() {
    if (walks_ > 0) {
        gaps_ = true;  // done when the walks end
        return;
    }
    std::size_t kept = 0;
    for (Component* c : slots_) {
        if (!c) continue;
        if (c->destroyed_) {
            c->registry_ = nullptr;
            continue;
        }
        // Survivors move down in order, so [A, null, B] becomes [A, B] and B's slot goes from 2 to
        // 1.
        c->registrySlot_ = kept;
        slots_[kept++] = c;
    }
    if (kept != slots_.size()) ++generation_;
    slots_.resize(kept);
    gaps_ = false;
}

void ComponentRegistry::KeepWhileWalking(std::shared_ptr<GameObject> object) {
    if (walks_ > 0) keptWhileWalking_.push_back(std::move(object));
}

void ComponentRegistry::EndOfWalks() {
    // Freeing what was kept may free components, which only empties their slots.
    auto kept = std::move(keptWhileWalking_);
    kept.clear();
    if (gaps_) Compact();
}

std::shared_ptr<const ComponentRegistry::Members> ComponentRegistry::MembersOf(
    std::type_index kind, void* (*as)(Component&)) const {
    Kind& k = kinds_[kind];
    if (k.members && k.generation == generation_) return k.members;
    auto members = std::make_shared<Members>();
    for (std::size_t slot = 0; slot < slots_.size(); ++slot)
        if (Component* c = slots_[slot])
            if (void* member = as(*c)) members->emplace_back(slot, member);
    k.members = std::move(members);
    k.generation = generation_;
    // Shared, so a walk keeps its own list when a nested lookup replaces this one.
    return k.members;
}

}  // namespace engine
