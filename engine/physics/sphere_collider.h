#pragma once
// A sphere in its object's local space; a non-uniform scale scales it by its largest axis.
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Cloneable<SphereCollider, Collider> {
public:
    SphereCollider() = default;
    SphereCollider(Vec3 center_, float radius_) : center(center_), radius(radius_) {}

    Vec3 center;
    float radius = 0.5f;

    ColliderShape Shape() const override {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Sphere;
        s.center = center;
        s.radius = radius;
        return s;
    }
};

}  // namespace engine
