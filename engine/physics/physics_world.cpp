/*
 * Keeps a Bullet body for each active and enabled collider and runs the fixed step over them. A
 * step syncs the bodies with the scene, simulates, writes dynamic poses back and only then reports
 * collision starts, so the hooks see the new transforms. Hooks may change the body list, so
 * nothing iterates over it while they run.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

namespace {

constexpr Vec3 kEarthGravity{0, -9.81f, 0};

// Handles and copied velocities, because a hook run for one entry may destroy the colliders and
// bodies of a later one.
struct PendingStart {
    Handle<Collider> a, b;
    Vec3 point, normalOnB, velocityA, velocityB;
};

// Tells every enabled component of self's object; either side may be gone by then.
void Notify(const Handle<Collider>& self, const Handle<Collider>& other, Vec3 point, Vec3 normal,
            Vec3 relativeVelocity) {
    Collider* s = self.get();
    Collider* o = other.get();
    if (!s || !o) return;
    const Collision collision{o, &o->gameObject(), o->gameObject().tag(), point, normal, relativeVelocity};
    const auto components = s->gameObject().components();  // a hook may add components
    // Checked just before each call, since an earlier hook may have disabled this component.
    for (const auto& c : components)
        if (c->isActiveAndEnabled())
            Engine::Guard("OnCollisionStart", [&] { c->OnCollisionStart(collision); });
}

}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    SetGravity(kEarthGravity);
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    if (auto* world = engine.GetSystem<PhysicsWorld>()) return *world;
    return engine.AddSystem<PhysicsWorld>();
}

Vec3 PhysicsWorld::gravity() const {
    return detail::FromBullet(impl_->world.getGravity());
}

void PhysicsWorld::SetGravity(Vec3 g) {
    impl_->world.setGravity(detail::ToBullet(g));
}

void PhysicsWorld::Add(Collider& collider) {
    auto& body = impl_->bodies.emplace_back(std::make_unique<detail::WorldBody>(collider, impl_->world));
    body->Build(detail::BodyRecipe::Of(collider, collider.attachedRigidbody()));
}

void PhysicsWorld::Remove(Collider& collider) {
    auto& bodies = impl_->bodies;
    auto it =
        std::find_if(bodies.begin(), bodies.end(), [&](const auto& b) { return b->collider == &collider; });
    if (it == bodies.end()) return;
    impl_->contacts.Forget(it->get());
    // Erasing keeps the order of the remaining bodies, which swapping with the last would not.
    bodies.erase(it);
}

void PhysicsWorld::Sync(bool beforeStep) {
    for (auto& body : impl_->bodies) {
        Rigidbody* rb = body->collider->attachedRigidbody();
        const auto recipe = detail::BodyRecipe::Of(*body->collider, rb);
        // Build also places the body at the transform, so a move matters only when the recipe is
        // unchanged.
        if (!(recipe == body->recipe))
            body->Build(recipe);
        else if (detail::PoseStamp::Of(body->collider->transform()) != body->stamp)
            body->MoveToTransform();
        // Outside a step, forces stay in the Rigidbody, so a query does not use them up.
        if (!beforeStep) continue;
        if (rb) body->ApplyMotion(*rb);
        // Read after ApplyMotion, so it includes set velocities and impulses; after the step the
        // collision response would already have altered it.
        body->velocityBeforeStep = body->velocity();
    }
}

void PhysicsWorld::PhysicsStep(float dt) {
    Sync(true);
    // No sub-steps: the engine already steps in fixed increments.
    impl_->world.stepSimulation(dt, 0);
    for (auto& body : impl_->bodies) body->WriteBack();
    NotifyCollisionStarts();
}

void PhysicsWorld::NotifyCollisionStarts() {
    // Taken out of the bodies first: the hooks may add and remove colliders.
    std::vector<PendingStart> pending;
    for (const auto& s : impl_->contacts.Update(impl_->dispatcher))
        pending.push_back({s.a->collider->handle<Collider>(), s.b->collider->handle<Collider>(), s.point,
                           s.normalOnB, s.a->velocityBeforeStep, s.b->velocityBeforeStep});
    for (const auto& p : pending) {
        Notify(p.a, p.b, p.point, p.normalOnB, p.velocityA - p.velocityB);
        // The other side gets both vectors reversed: if a falls at (0, -5, 0) on a resting b with
        // normal (0, 1, 0), b hears (0, -1, 0) and (0, 5, 0).
        Notify(p.b, p.a, p.point, -p.normalOnB, p.velocityB - p.velocityA);
    }
}

}  // namespace engine
