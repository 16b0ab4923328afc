#pragma once
// Makes the collider on the same object a moving body. A dynamic body is moved by the simulation,
// which writes its pose back to the transform after every physics step; a kinematic one is moved
// by game code through its transform, like a static collider, and pushes dynamic bodies aside.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace engine {

namespace detail {
struct WorldBody;
}

enum class ForceMode {
    Force,           // mass × distance / time², applied over the next step
    Acceleration,    // distance / time², applied over the next step whatever the mass
    Impulse,         // mass × distance / time, applied at once at the next step
    VelocityChange,  // distance / time, applied at once at the next step whatever the mass
};

// Axes along or about which the simulation may not move a body, combined with |.
enum class RigidbodyConstraints : std::uint8_t {
    None = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = 0b000111,
    FreezeRotation = 0b111000,
    FreezeAll = 0b111111,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(std::uint8_t(a) | std::uint8_t(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints c) {
    return (std::uint8_t(set) & std::uint8_t(c)) == std::uint8_t(c);
}

class Rigidbody : public Cloneable<Rigidbody> {
public:
    Rigidbody() = default;
    // A copy takes the settings, not the motion.
    Rigidbody(const Rigidbody& o);

    float mass = 1;
    float drag = 0;  // linear velocity lost per second, as a fraction per unit of drag
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    // The velocity after the last physics step, or as last set.
    Vec3 velocity() const { return velocity_; }
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const { return angularVelocity_; }

    // Forces in world space; they act at the next physics step (kinematic bodies ignore them).
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // A force given in the body's own frame: it turns with the body.
    void AddRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);

private:
    friend struct detail::WorldBody;

    Vec3 velocity_;
    Vec3 angularVelocity_;
    bool velocitySet_ = false;  // velocity_ was set by game code since the last step
    Vec3 force_;                // summed continuous forces for the next step
    Vec3 impulse_;              // summed impulses for the next step
};

}  // namespace engine
