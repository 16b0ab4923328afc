#pragma once
// Column-major 4x4 matrices, as OpenGL expects them.
#include <array>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 TRS(Vec3 t, Quat q, Vec3 s);
    // n and f: the near and far clip planes.
    static Mat4 Perspective(float fovYDeg, float aspect, float n, float f);
    // The box from left (l) to right (rt), bottom (b) to top (t), near (n) to far (f).
    static Mat4 Orthographic(float l, float rt, float b, float t, float n, float f);
    static Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up);

    // Row 1, column 3 is m[3 * 4 + 1] = m[13], the y of a translation; both indices must be 0 to
    // 3.
    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }
    Mat4 operator*(const Mat4& o) const;
    Vec3 MultiplyPoint(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
    Vec4 Multiply(Vec4 v) const;
    Mat4 Inverse() const;
};

}  // namespace engine
