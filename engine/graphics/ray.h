#pragma once
// A half line from `origin` along `direction` (unit length), as cameras make and ray casts take.
#include "engine/math/vector.h"

namespace engine {

struct Ray {
    Vec3 origin{};
    Vec3 direction{0, 0, 1};  // unit length

    constexpr Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
