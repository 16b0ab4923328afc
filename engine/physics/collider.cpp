#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
    return GetComponent<Rigidbody>();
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
