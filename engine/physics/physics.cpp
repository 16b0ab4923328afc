/*
 * Static scene queries that look up the engine's physics world and pass their arguments to it
 * unchanged, answering with no hits when the engine has no world yet.
 */
#include "engine/physics/physics.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace engine {

bool Physics::Raycast(Engine& engine, Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask) {
    // Unlike PhysicsWorld::Of, this lookup can give null, so a query never creates a world.
    auto* world = engine.GetSystem<PhysicsWorld>();
    if (!world) return false;
    // The final true asks for the nearest hit alone, so front() below is the answer.
    auto hits = world->Raycast(origin, direction, maxDistance, layerMask, true);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(Engine& engine, Vec3 origin, Vec3 direction, float maxDistance,
                                            LayerMask layerMask) {
    auto* world = engine.GetSystem<PhysicsWorld>();
    // With false the world keeps every hit, already sorted nearest first.
    return world ? world->Raycast(origin, direction, maxDistance, layerMask, false)
                 : std::vector<RaycastHit>{};
}

std::vector<Collider*> Physics::OverlapSphere(Engine& engine, Vec3 center, float radius,
                                              LayerMask layerMask) {
    auto* world = engine.GetSystem<PhysicsWorld>();
    return world ? world->OverlapSphere(center, radius, layerMask) : std::vector<Collider*>{};
}

}  // namespace engine
