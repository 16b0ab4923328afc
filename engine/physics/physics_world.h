#pragma once
// The simulation of an engine's colliders and rigid bodies, on Bullet. Created by the first
// collider that becomes enabled. Before every step and every query it picks up what game code
// changed since (transforms, collider and rigidbody settings, added rigidbodies).
#include <memory>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/system.h"
#include "engine/math/vector.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Collider;
class Engine;

class PhysicsWorld : public System, public std::enable_shared_from_this<PhysicsWorld> {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The engine's world, added to it on first use.
    static PhysicsWorld& Of(Engine& engine);

    Vec3 gravity() const;
    void SetGravity(Vec3 g);

    // Once per fixed step: forces, one step of dt, write-back of dynamic poses, collision starts.
    void PhysicsStep(float dt) override;

    // Every hit along the ray within maxDistance on the layers of layerMask, nearest first;
    // only the nearest when nearestOnly.
    std::vector<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask layerMask,
                                    bool nearestOnly);
    // Colliders on the layers of layerMask that touch or lie within the sphere.
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask layerMask);

private:
    friend class Collider;
    void Add(Collider& collider);
    void Remove(Collider& collider);
    // Brings the Bullet bodies in line with the scene; applies forces when before a step.
    void Sync(bool beforeStep);
    void NotifyCollisionStarts();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
