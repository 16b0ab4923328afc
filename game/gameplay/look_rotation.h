#pragma once
// The rotation whose forward axis points along a direction, with its up axis as close to a
// hint as the direction allows.
#include <cmath>
#include <optional>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace Gameplay {

// Nothing for a zero or non-finite direction, or one parallel to the hint: no rotation faces it.
inline std::optional<engine::Quat> LookRotation(engine::Vec3 forward,
                                                engine::Vec3 upHint = engine::Vec3::Up()) {
    const engine::Vec3 f = forward.Normalized();
    const engine::Vec3 r = engine::Vec3::Cross(upHint, f).Normalized();
    if (!std::isfinite(f.x + f.y + f.z) || r.SqrLength() < 0.5f) return std::nullopt;
    const engine::Vec3 u = engine::Vec3::Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    const float trace = r.x + u.y + f.z;
    engine::Quat q;
    if (trace > 0) {
        const float s = std::sqrt(trace + 1) * 2;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, s / 4};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1 + r.x - u.y - f.z) * 2;
        q = {s / 4, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        const float s = std::sqrt(1 + u.y - r.x - f.z) * 2;
        q = {(u.x + r.y) / s, s / 4, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = std::sqrt(1 + f.z - r.x - u.y) * 2;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, s / 4, (r.y - u.x) / s};
    }
    return q.Normalized();
}

}  // namespace Gameplay
