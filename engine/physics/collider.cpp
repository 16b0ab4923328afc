#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

// Asked for every body at every physics step and query, so the search through the object's
// components is done again only when they changed.
Rigidbody* Collider::attachedRigidbody() const {
    const std::uint64_t version = gameObject().componentsVersion();
    if (rigidbodyFoundAt_ != version || (rigidbody_ && rigidbody_->IsDestroyed())) {
        rigidbody_ = GetComponent<Rigidbody>();
        rigidbodyFoundAt_ = version;
    }
    return rigidbody_;
}

void Collider::OnEnable() {
    PhysicsWorld& world = PhysicsWorld::Of(engine());
    world.Add(*this);
    world_ = world.weak_from_this();
}

void Collider::OnDisable() {
    if (auto world = world_.lock()) world->Remove(*this);
    world_.reset();
}

}  // namespace engine
