/*
 * Collects what game code asks of a body between steps; WorldBody::ApplyMotion hands it to Bullet
 * and clears it.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/transform.h"

namespace engine {

// A setting added to the class must be added here too, or copies fall back to its default.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Cloneable<Rigidbody>(o),
      mass(o.mass),
      drag(o.drag),
      angularDrag(o.angularDrag),
      useGravity(o.useGravity),
      isKinematic(o.isKinematic),
      constraints(o.constraints) {}

void Rigidbody::SetVelocity(Vec3 v) {
    velocity_ = v;
    velocitySet_ = true;
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass again: an acceleration of 2 at mass 3 is stored as 6.
            force_ += force * mass;
            break;
        case ForceMode::Impulse:
            impulse_ += force;
            break;
        case ForceMode::VelocityChange:
            impulse_ += force * mass;
            break;
    }
}

void Rigidbody::AddRelativeForce(Vec3 force, ForceMode mode) {
    AddForce(transform().TransformDirection(force), mode);
}

}  // namespace engine
