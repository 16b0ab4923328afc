#pragma once
// An axis-aligned box in its object's local space.
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Cloneable<BoxCollider, Collider> {
public:
    BoxCollider() = default;
    BoxCollider(Vec3 center_, Vec3 size_) : center(center_), size(size_) {}

    Vec3 center;
    Vec3 size{1, 1, 1};

    ColliderShape Shape() const override {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Box;
        s.center = center;
        s.size = size;
        return s;
    }
};

}  // namespace engine
