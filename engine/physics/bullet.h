#pragma once
// Bullet, included in this one place, and conversions between its math types and ours.
// Private to engine/physics: public headers keep Bullet types out.
#include <btBulletDynamicsCommon.h>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine::detail {

inline btVector3 ToBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat FromBullet(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

}  // namespace engine::detail
