/*
 * Derives world placement by recursing up the parent chain, and converts world values to local
 * ones before storing them. The world setters go through the local setters, which bump the
 * version.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Mat4 Transform::LocalToWorld() const {
    Mat4 local = LocalMatrix();
    const Transform* p = parent();
    // The parent stands on the left, so a point passes through the local matrix first.
    return p ? p->LocalToWorld() * local : local;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vec3::Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
    const Transform* p = parent();
    // Solves parent * local = world for local; the inverse must stay on the left because
    // quaternion products do not commute.
    SetLocalRotation(p ? p->rotation().Inverse() * world : world);
}

}  // namespace engine
