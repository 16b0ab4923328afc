#pragma once
// The Bullet side of PhysicsWorld, shared by its source files. Private to physics.
#include <memory>
#include <vector>

#include "engine/physics/bullet.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/world_body.h"

namespace engine {

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // In the order the colliders joined, so that runs replay alike; released before the world.
    std::vector<std::unique_ptr<detail::WorldBody>> bodies;
    detail::ContactTracker contacts;
};

}  // namespace engine
