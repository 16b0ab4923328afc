#pragma once
// Scene queries against an engine's colliders. They see what game code changed since the last
// physics step (moved objects, new colliders). An engine without colliders has nothing to hit.
#include <limits>
#include <vector>

#include "engine/core/layers.h"
#include "engine/math/vector.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Collider;
class Engine;

class Physics {
public:
    Physics() = delete;

    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit along the ray within maxDistance, among colliders on the layers of
    // layerMask; false, with `hit` untouched, when there is none.
    static bool Raycast(Engine& engine, Vec3 origin, Vec3 direction, RaycastHit& hit,
                        float maxDistance = kInfinity, LayerMask layerMask = kAllLayers);
    // One hit per collider met along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(Engine& engine, Vec3 origin, Vec3 direction,
                                              float maxDistance = kInfinity,
                                              LayerMask layerMask = kAllLayers);
    // The colliders on the layers of layerMask that touch or lie within the sphere.
    static std::vector<Collider*> OverlapSphere(Engine& engine, Vec3 center, float radius,
                                                LayerMask layerMask = kAllLayers);
};

}  // namespace engine
