#pragma once
// One collider's presence in the Bullet world: the shape and body built for it, and what they
// were built from, so that the world notices changes made by game code. Private to physics.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/bullet.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/rigidbody.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace engine::detail {

// Everything a body is built from; any difference rebuilds it.
struct BodyRecipe {
    ColliderShape shape;
    Vec3 scale{1, 1, 1};
    bool isTrigger = false;
    const Rigidbody* rigidbody = nullptr;  // compared only, never followed
    float mass = 0;
    float drag = 0;
    float angularDrag = 0;
    bool useGravity = false;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    bool operator==(const BodyRecipe&) const = default;

    // `rigidbody` is the collider's attachedRigidbody(), for callers that have looked it up.
    static BodyRecipe Of(const Collider& collider, const Rigidbody* rb);
};

// Transform versions along the parent chain: when it differs, game code moved the object.
struct PoseStamp {
    std::uint64_t versions = 0;
    const Transform* parent = nullptr;
    bool operator==(const PoseStamp&) const = default;

    static PoseStamp Of(const Transform& t);
};

struct WorldBody {
    WorldBody(Collider& c, btDiscreteDynamicsWorld& w) : collider(&c), world(&w) {}
    ~WorldBody() { Release(); }
    WorldBody(const WorldBody&) = delete;
    WorldBody& operator=(const WorldBody&) = delete;

    // (Re)builds shape and body from the recipe at the collider's current pose, keeping the velocity.
    void Build(const BodyRecipe& r);
    // Places the body where game code put the object.
    void MoveToTransform();
    // Hands pending velocity and forces of the rigidbody to the body, before a step.
    void ApplyMotion(Rigidbody& rb);
    // Puts a dynamic body's simulated pose and velocity back on the object.
    void WriteBack();
    // Moved by the simulation (not static, not kinematic).
    bool dynamic() const { return body && !body->isStaticOrKinematicObject(); }
    Vec3 velocity() const { return body ? FromBullet(body->getLinearVelocity()) : Vec3{}; }

    Collider* collider;              // removes this entry in its OnDisable, so it outlives it
    btDiscreteDynamicsWorld* world;  // owns the body while it is added; outlives this entry
    BodyRecipe recipe;
    PoseStamp stamp;
    Vec3 velocityBeforeStep;            // for the relative velocity of collision starts
    std::unique_ptr<btRigidBody> body;  // null while there is nothing to collide with (no mesh)

private:
    void Release();
    void BuildShape();
    void BuildMesh(const Mesh& mesh);
    void BuildBody(bool moving, bool kinematic);
    btTransform Pose() const;
    Vec3 ScaledCenter() const { return Vec3::Scale(recipe.shape.center, recipe.scale); }

    // Bullet reads the triangles from these copies, so edits of the Mesh cannot pull them away.
    std::vector<btScalar> meshVertices_;
    std::vector<int> meshIndices_;
    std::unique_ptr<btTriangleIndexVertexArray> meshData_;
    std::unique_ptr<btCollisionShape> shape_;
};

}  // namespace engine::detail
