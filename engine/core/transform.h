#pragma once
// Placement of a scene object relative to its parent. World values are derived through the
// parent chain on demand; the hierarchy is shallow, so nothing is cached.
#include <cstdint>

#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Touch();
    }
    void SetLocalRotation(Quat q) {
        localRotation_ = q;
        Touch();
    }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Touch();
    }
    void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    void SetPositionAndRotation(Vec3 p, Quat q) {
        SetPosition(p);
        SetRotation(q);
    }
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }

    void Translate(Vec3 delta) { SetPosition(position() + delta); }
    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }

    Mat4 LocalMatrix() const { return Mat4::TRS(localPosition_, localRotation_, localScale_); }
    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().MultiplyPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().MultiplyPoint(world); }
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }

    // Bumped on every change here or in a parent's placement seen through SetParent; physics
    // compares it to notice objects moved by game code.
    std::uint64_t version() const { return version_; }

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

private:
    friend class GameObject;
    void Touch() { ++version_; }

    GameObject* owner_;  // the object this transform is part of; lives exactly as long
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    std::uint64_t version_ = 0;
};

}  // namespace engine
