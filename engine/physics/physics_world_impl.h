#pragma once
// The Bullet side of PhysicsWorld, shared by its source files. Private to physics.
#include <memory>
#include <vector>

#include "engine/physics/bullet.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/world_body.h"

namespace engine {

// A carpet's garbage touches in tens of pairs; Bullet's default pools of 4096 contact manifolds
// and pair algorithms (4.4 MB) would sit almost empty. Past its pools Bullet takes from the heap.
inline btDefaultCollisionConstructionInfo SmallCollisionPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration{SmallCollisionPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // In the order the colliders joined, so that runs replay alike; released before the world.
    std::vector<std::unique_ptr<detail::WorldBody>> bodies;
    detail::ContactTracker contacts;
};

}  // namespace engine
