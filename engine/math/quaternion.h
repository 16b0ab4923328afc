#pragma once
// Rotations as unit quaternions; Euler angles are in degrees, applied Z, then X, then Y.
#include "engine/math/vector.h"

namespace engine {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat Identity() { return {}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
    static Quat Slerp(Quat a, Quat b, float t);

    Quat operator*(Quat o) const;
    Vec3 operator*(Vec3 v) const;
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;
    Vec3 EulerAngles() const;
    constexpr bool operator==(const Quat&) const = default;
};

}  // namespace engine
