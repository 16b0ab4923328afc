/*
 * Builds the Bullet body of one collider and carries motion between it and the scene. Build makes
 * the shape and body from a BodyRecipe and runs again when the recipe changes; a moved transform
 * alone goes through MoveToTransform. ApplyMotion passes on velocity, forces and impulses before a
 * step, and WriteBack returns the pose and speeds after it. The stamp records the transform the
 * body last matched, so code that changes either must refresh it. Without geometry there is no
 * body.
 */
#include "engine/physics/world_body.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"

namespace engine::detail {

namespace {

// Bullet's default collision margin, shrunk for small boxes so that they keep their size.
constexpr float kBoxMargin = 0.04f;
constexpr float kMinimumMass = 1e-7f;

Vec3 Abs(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Our drag takes v / (1 + drag × dt) per step; Bullet takes v × (1 − damping)^dt.
btScalar BulletDamping(float drag) {
    const float dt = Time::fixedDeltaTime();
    // Solves (1 − damping)^dt = 1 / (1 + drag × dt). With drag 1 and dt 0.02 the factor per step
    // is 1 / 1.02, about 0.980, and the damping about 0.628. Negative drag counts as none.
    float damping = 1.f - std::pow(1.f / (1.f + std::max(drag, 0.f) * dt), 1.f / dt);
    return std::clamp(damping, 0.f, 1.f);
}

btVector3 FreeAxes(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                   RigidbodyConstraints z) {
    return {HasConstraint(c, x) ? 0.f : 1.f, HasConstraint(c, y) ? 0.f : 1.f,
            HasConstraint(c, z) ? 0.f : 1.f};
}

}  // namespace

BodyRecipe BodyRecipe::Of(const Collider& collider, const Rigidbody* rb) {
    BodyRecipe r;
    r.shape = collider.Shape();
    r.scale = collider.transform().lossyScale();
    r.isTrigger = collider.isTrigger;
    if (rb) {
        r.rigidbody = rb;
        r.mass = rb->mass;
        r.drag = rb->drag;
        r.angularDrag = rb->angularDrag;
        r.useGravity = rb->useGravity;
        r.isKinematic = rb->isKinematic;
        r.constraints = rb->constraints;
    }
    return r;
}

PoseStamp PoseStamp::Of(const Transform& t) {
    PoseStamp s{.parent = t.parent()};
    // Ancestors count too, so moving a parent also moves the body. The parent is kept besides, as
    // a new one could give the same sum.
    for (const Transform* p = &t; p; p = p->parent()) s.versions += p->version();
    return s;
}

void WorldBody::Build(const BodyRecipe& r) {
    // Both speeds are read before Release destroys the old body, so a change of settings does not
    // stop it.
    const Vec3 linear = velocity();
    const Vec3 angular = body ? FromBullet(body->getAngularVelocity()) : Vec3{};
    Release();
    // Recorded before building, so a rejected mesh throws once and not at every sync until
    // something changes.
    recipe = r;
    stamp = PoseStamp::Of(collider->transform());
    BuildShape();
    if (!shape_) return;
    const bool moving = r.rigidbody != nullptr;
    const bool mesh = r.shape.kind == ColliderShape::Kind::Mesh;
    if (moving && mesh && !r.isKinematic)
        Log::Error("MeshCollider on '" + collider->gameObject().name +
                   "' cannot be simulated; its Rigidbody acts as kinematic");
    // BuildBody heeds the second argument only for a moving body, so a mesh without a Rigidbody
    // stays static.
    BuildBody(moving, r.isKinematic || mesh);
    if (!dynamic()) return;
    // Bullet's axis factors hold back forces only; a frozen axis also loses its speed.
    body->setLinearVelocity(ToBullet(linear) * body->getLinearFactor());
    body->setAngularVelocity(ToBullet(angular) * body->getAngularFactor());
}

void WorldBody::BuildShape() {
    const ColliderShape& s = recipe.shape;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const Vec3 half = Abs(Vec3::Scale(s.size, recipe.scale)) * 0.5f;
            auto box = std::make_unique<btBoxShape>(ToBullet(half));
            // A smallest half edge of 0.1 gets a margin of 0.02; from 0.2 upwards it is the full
            // 0.04.
            box->setMargin(std::min(kBoxMargin, 0.2f * std::min({half.x, half.y, half.z})));
            shape_ = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere: {
            const Vec3 scale = Abs(recipe.scale);
            // Bullet spheres cannot be stretched: radius 0.5 at scale (1, -3, 2) becomes 1.5.
            shape_ =
                std::make_unique<btSphereShape>(std::fabs(s.radius) * std::max({scale.x, scale.y, scale.z}));
            break;
        }
        case ColliderShape::Kind::Mesh:
            if (s.mesh && !s.mesh->triangles.empty()) BuildMesh(*s.mesh);
            break;
    }
}

void WorldBody::BuildMesh(const Mesh& mesh) {
    if (mesh.triangles.size() % 3 != 0)
        throw std::invalid_argument("mesh '" + mesh.name +
                                    "' has a triangle list not made of whole triangles");
    for (std::uint32_t i : mesh.triangles)
        if (i >= mesh.vertices.size())
            throw std::invalid_argument("mesh '" + mesh.name +
                                        "' has a triangle index out of range: " + std::to_string(i));
    for (const Vec3& v : mesh.vertices) meshVertices_.insert(meshVertices_.end(), {v.x, v.y, v.z});
    meshIndices_.assign(mesh.triangles.begin(), mesh.triangles.end());
    // Bullet keeps pointers into both vectors and copies nothing, so they must stay unchanged
    // while the shape exists.
    meshData_ = std::make_unique<btTriangleIndexVertexArray>(
        int(meshIndices_.size() / 3), meshIndices_.data(), int(3 * sizeof(int)), int(mesh.vertices.size()),
        meshVertices_.data(), int(3 * sizeof(btScalar)));
    // Scaling the data rather than the shape spares a second tree build.
    meshData_->setScaling(ToBullet(recipe.scale));
    shape_ = std::make_unique<btBvhTriangleMeshShape>(meshData_.get(), true);
}

void WorldBody::BuildBody(bool moving, bool kinematic) {
    const bool simulated = moving && !kinematic;
    // Bullet takes mass 0 to mean static, so a simulated body gets at least the minimum.
    const btScalar mass = simulated ? std::max(recipe.mass, kMinimumMass) : 0.f;
    btVector3 inertia(0, 0, 0);
    if (simulated) shape_->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape_.get(), inertia);
    info.m_startWorldTransform = Pose();
    body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(this);
    int flags = body->getCollisionFlags();
    if (moving && kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (recipe.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body->setCollisionFlags(flags);
    // Bullet stops deriving a kinematic body's velocity from its moves once it sleeps.
    if (moving && kinematic) body->setActivationState(DISABLE_DEACTIVATION);
    if (simulated) {
        body->setDamping(BulletDamping(recipe.drag), BulletDamping(recipe.angularDrag));
        using C = RigidbodyConstraints;
        body->setLinearFactor(
            FreeAxes(recipe.constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
        body->setAngularFactor(
            FreeAxes(recipe.constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
        // Must precede addRigidBody, which otherwise gives the body the world's gravity.
        if (!recipe.useGravity) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }
    world->addRigidBody(body.get());
    if (simulated && !recipe.useGravity) body->setGravity(btVector3(0, 0, 0));
}

btTransform WorldBody::Pose() const {
    const Transform& t = collider->transform();
    const Quat q = t.rotation();
    // The body sits at the shape's centre, not the object's origin. For an object at (10, 0, 0)
    // with scaled centre (0, 1, 0) and a rotation taking +y to -x, that is (9, 0, 0); WriteBack
    // subtracts the same offset.
    return btTransform(ToBullet(q), ToBullet(t.position() + q * ScaledCenter()));
}

void WorldBody::MoveToTransform() {
    stamp = PoseStamp::Of(collider->transform());
    if (!body) return;
    const btTransform pose = Pose();
    body->setWorldTransform(pose);
    // A kinematic body takes its velocity from this move; any other is placed outright.
    if (!body->isKinematicObject()) body->setInterpolationWorldTransform(pose);
    // A sleeping dynamic body would otherwise hang where it was put.
    body->activate();
    world->updateSingleAabb(body.get());
}

void WorldBody::ApplyMotion(Rigidbody& rb) {
    if (dynamic()) {
        if (rb.velocitySet_) body->setLinearVelocity(ToBullet(rb.velocity_) * body->getLinearFactor());
        body->applyCentralForce(ToBullet(rb.force_));
        // An impulse changes the velocity at once, so it has to follow setLinearVelocity, which
        // would overwrite it.
        body->applyCentralImpulse(ToBullet(rb.impulse_));
        // Woken only when there is something to apply, so that idle bodies can fall asleep.
        if (rb.velocitySet_ || rb.force_ != Vec3{} || rb.impulse_ != Vec3{}) body->activate();
    }
    // Cleared for kinematic bodies as well, or their forces would pile up and all act once they
    // became dynamic.
    rb.velocitySet_ = false;
    rb.force_ = rb.impulse_ = Vec3{};
}

void WorldBody::WriteBack() {
    if (!dynamic()) return;
    const btTransform& pose = body->getWorldTransform();
    const Quat q = FromBullet(pose.getRotation());
    Transform& t = collider->transform();
    t.SetPositionAndRotation(FromBullet(pose.getOrigin()) - q * ScaledCenter(), q);
    // Retaken after the write, or the next Sync would mistake it for a move by game code.
    stamp = PoseStamp::Of(t);
    // Queries before the next step must find the body where it now is.
    world->updateSingleAabb(body.get());
    if (Rigidbody* rb = collider->attachedRigidbody()) {
        rb->velocity_ = velocity();
        rb->angularVelocity_ = FromBullet(body->getAngularVelocity());
    }
}

void WorldBody::Release() {
    // The order follows Bullet's plain pointers: the world refers to the body, the body to the
    // shape, the shape to the mesh data and that to the vectors.
    if (body) world->removeRigidBody(body.get());
    body.reset();
    shape_.reset();
    meshData_.reset();
    meshVertices_.clear();
    meshIndices_.clear();
}

}  // namespace engine::detail
