// Ray casts and sphere overlaps of PhysicsWorld.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_hit.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

namespace {

using detail::FromBullet;
using detail::ToBullet;
using detail::WorldBody;

// Bullet needs an end for every ray; an unbounded one stops far beyond any scene.
constexpr float kLongestRay = 1e5f;

// Null when the object carries no user pointer, as with the probe OverlapSphere builds on its
// stack; any other pointer has to be a WorldBody, since the cast checks nothing.
const WorldBody* BodyOf(const btCollisionObject* object) {
    return static_cast<const WorldBody*>(object->getUserPointer());
}

// The layer is read from the game object at query time, so a body built on one layer is filtered
// by the layer its object has now. Objects without a WorldBody are refused here, which is why both
// collectors use BodyOf afterwards without a null check.
bool OnLayers(const btBroadphaseProxy* proxy, LayerMask mask) {
    const WorldBody* body = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return body && (Layers::Bit(body->collider->gameObject().layer()) & mask) != 0;
}

// The fraction runs from 0 at the ray's start to 1 at its end. The body pointer is borrowed, and
// Raycast turns it into a collider before returning.
struct RawHit {
    const WorldBody* body;
    float fraction;
    btVector3 normal;
    int triangle;
};

// Keeps the nearest hit of each body, or only the nearest of all.
class RayCollector : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(LayerMask mask, bool nearestOnly) : mask_(mask), nearestOnly_(nearestOnly) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return RayResultCallback::needsCollision(proxy) && OnLayers(proxy, mask_);
    }

    // Bullet takes the returned fraction as the new end of the ray for what it tests next, so this
    // value decides whether farther hits are still reported.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_collisionObject = r.m_collisionObject;
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const RawHit hit{BodyOf(r.m_collisionObject), r.m_hitFraction, normal,
                         r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1};
        if (nearestOnly_) {
            // Bullet skips anything beyond this fraction, so a later call can only bring a nearer
            // hit and may replace the stored one. After a hit at 0.6, one at 0.8 is not reported,
            // while one at 0.3 takes its place.
            m_closestHitFraction = r.m_hitFraction;
            hits.assign(1, hit);
            return r.m_hitFraction;
        }
        // A mesh can be hit once per triangle along the ray. Hits at 0.5 and then 0.2 on the same
        // body leave one entry, at 0.2.
        auto same =
            std::find_if(hits.begin(), hits.end(), [&](const RawHit& h) { return h.body == hit.body; });
        if (same == hits.end())
            hits.push_back(hit);
        else if (hit.fraction < same->fraction)
            *same = hit;
        // Still the initial 1 in this mode, so the ray keeps its full length and bodies behind
        // this one are found too.
        return m_closestHitFraction;
    }

    std::vector<RawHit> hits;

private:
    LayerMask mask_;
    bool nearestOnly_;
};

// Collects each collider that touches or overlaps the probe once.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(const btCollisionObject& probe, LayerMask mask) : probe_(&probe), mask_(mask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ContactResultCallback::needsCollision(proxy) && OnLayers(proxy, mask_);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet also reports points a little apart; only touching counts.
        if (cp.getDistance() > 0) return 0;
        // Bullet may pass the probe on either side of the pair.
        const btCollisionObject* other =
            a->getCollisionObject() == probe_ ? b->getCollisionObject() : a->getCollisionObject();
        Collider* collider = BodyOf(other)->collider;
        // One pair can yield several contact points, but its collider is listed once.
        if (std::find(colliders.begin(), colliders.end(), collider) == colliders.end())
            colliders.push_back(collider);
        return 0;
    }

    std::vector<Collider*> colliders;

private:
    const btCollisionObject* probe_;
    LayerMask mask_;
};

// The direction must be of unit length and the length the one given to the ray test: a fraction of
// 0.25 on a ray of 40 gives a distance of 10.
RaycastHit ToHit(const RawHit& raw, Vec3 origin, Vec3 direction, float length) {
    RaycastHit hit;
    hit.collider = raw.body->collider;
    hit.distance = raw.fraction * length;
    hit.point = origin + direction * hit.distance;
    hit.normal = FromBullet(raw.normal).Normalized();
    const ColliderShape& shape = raw.body->recipe.shape;
    // Other shapes keep the default triangle index and texture coordinate.
    if (shape.kind != ColliderShape::Kind::Mesh || raw.triangle < 0) return hit;
    hit.triangleIndex = raw.triangle;
    hit.textureCoord =
        TextureCoordAt(*shape.mesh, raw.triangle, hit.collider->transform().LocalToWorld(), hit.point);
    return hit;
}

}  // namespace

std::vector<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                              LayerMask layerMask, bool nearestOnly) {
    const Vec3 dir = direction.Normalized();
    // Written as a negation so that a NaN distance also ends here with no hits.
    if (dir == Vec3{} || !(maxDistance > 0)) return {};
    Sync(false);
    // An infinite distance passes the check above and becomes 100000 here.
    const float length = std::min(maxDistance, kLongestRay);
    RayCollector collector(layerMask, nearestOnly);
    impl_->world.rayTest(ToBullet(origin), ToBullet(origin + dir * length), collector);
    std::vector<RaycastHit> hits;
    for (const RawHit& raw : collector.hits) hits.push_back(ToHit(raw, origin, dir, length));
    // Bullet promises no order by distance, so the nearest hit comes first only after this sort.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, LayerMask layerMask) {
    // Zero is accepted and tests a single point; negative and NaN radii find nothing.
    if (!(radius >= 0)) return {};
    Sync(false);
    btSphereShape sphere(radius);
    // The probe is never added to the world, so it can live on the stack and needs no removal.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    OverlapCollector collector(probe, layerMask);
    impl_->world.contactTest(&probe, collector);
    return collector.colliders;
}

}  // namespace engine
