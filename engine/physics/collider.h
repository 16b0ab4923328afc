#pragma once
// Base of the colliders. A collider takes part in physics while it is active and enabled: it is
// static unless a Rigidbody on the same object moves it. It follows its object's layer (which
// ray casts and overlaps filter by) and its object's transform, scale included.
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/physics/collider_shape.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    // Touches nothing physically and sends no collision notifications; queries still find it.
    bool isTrigger = false;

    // The Rigidbody on the same object, or null when this collider is static.
    Rigidbody* attachedRigidbody() const;
    // The geometry to build; read by the world before every step and query.
    virtual ColliderShape Shape() const = 0;

    // Each time it becomes active and enabled: joins the physics world (creating it if needed).
    void OnEnable() override;
    // Each time it stops being active and enabled, destruction included: leaves the world at once.
    void OnDisable() override;

private:
    std::weak_ptr<PhysicsWorld> world_;  // the world it joined; may end before this collider
    // The last answer of attachedRigidbody, good while its object's components version is the
    // one it was found at (versions differ between objects, so a template's copy looks again).
    mutable Rigidbody* rigidbody_ = nullptr;
    mutable std::uint64_t rigidbodyFoundAt_ = 0;
};

}  // namespace engine
