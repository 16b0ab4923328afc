/*
 * Builds transform, projection and view matrices, and applies, combines and inverts them. Vectors
 * are columns on the right, so in a product the right factor acts first: projection * view * model
 * takes a point from object to clip space. MultiplyPoint and MultiplyVector both go through
 * Multiply and differ in the w they pass.
 */
#include "engine/math/matrix.h"

#include <cmath>
#include <numbers>

namespace engine {

// The columns are the rotated, scaled axes and the translation, which equals translation *
// rotation * scale without the matrix products: a point is scaled, then turned, then moved.
Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
    Mat4 r;
    Vec3 cx = q * Vec3{s.x, 0, 0}, cy = q * Vec3{0, s.y, 0}, cz = q * Vec3{0, 0, s.z};
    r.m = {cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, t.x, t.y, t.z, 1};
    return r;
}

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float n, float f) {
    // Dividing by 360 halves the angle and turns it into radians at once: 90 degrees gives tan 45
    // degrees, so t = 1.
    float t = 1.f / std::tan(fovYDeg * std::numbers::pi_v<float> / 360.f);
    Mat4 r;
    // The -1 copies -z into w for the later divide. After it, z = -n ends at -1 and z = -f at 1; n
    // and f must differ.
    r.m = {t / aspect, 0, 0, 0, 0, t, 0, 0, 0, 0, (f + n) / (n - f), -1, 0, 0, 2 * f * n / (n - f), 0};
    return r;
}

// Maps the box onto -1 to 1 on each axis: with l = 0 and rt = 750, x = 0 gives -1 and x = 750
// gives 1. The view runs along -z, so z = -n gives -1.
Mat4 Mat4::Orthographic(float l, float rt, float b, float t, float n, float f) {
    Mat4 r;
    // One column of the matrix per line.
    // clang-format off
    r.m = {2 / (rt - l),         0,                  0,                  0,
           0,                    2 / (t - b),        0,                  0,
           0,                    0,                  -2 / (f - n),       0,
           -(rt + l) / (rt - l), -(t + b) / (t - b), -(f + n) / (f - n), 1};
    // clang-format on
    return r;
}

Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 up) {
    Vec3 f = (target - eye).Normalized();
    // up may be tilted, since u is rebuilt from s and f, but not parallel to the view: that cross
    // product is zero and leaves no side axis.
    Vec3 s = Vec3::Cross(f, up).Normalized();
    Vec3 u = Vec3::Cross(s, f);
    // The axes form the rows and the last column is minus the eye's place along them, so eye lands
    // at the origin and target on -z.
    Mat4 r;
    // clang-format off
    r.m = {s.x,                u.x,                -f.x,              0,
           s.y,                u.y,                -f.y,              0,
           s.z,                u.z,                -f.z,              0,
           -Vec3::Dot(s, eye), -Vec3::Dot(u, eye), Vec3::Dot(f, eye), 1};
    // clang-format on
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int rw = 0; rw < 4; ++rw) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += (*this)(rw, k) * o(k, c);
            r(rw, c) = sum;
        }
    return r;
}

Vec4 Mat4::Multiply(Vec4 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
            m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
            m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    Vec4 r = Multiply({p.x, p.y, p.z, 1});
    // Affine matrices leave w at 1 and skip the divide; at w = 0 there is no finite point, and x,
    // y, z are returned undivided.
    return r.w != 0 && r.w != 1 ? Vec3{r.x / r.w, r.y / r.w, r.z / r.w} : Vec3{r.x, r.y, r.z};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
    // w = 0 cancels the fourth column, so directions turn and scale but are not moved.
    Vec4 r = Multiply({v.x, v.y, v.z, 0});
    return {r.x, r.y, r.z};
}

Mat4 Mat4::Inverse() const {
    // Cofactor expansion; the matrices here are small in number, clarity wins over speed.
    const auto& a = m;
    // Filled already transposed, as the adjugate, so dividing by the determinant is all that
    // remains.
    std::array<float, 16> inv{};
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A matrix with no inverse, such as a scale of 0 on one axis, gives the identity. The test is
    // exact: a uniform scale of 0.01 has a determinant near 1e-6 and is still inverted.
    if (det == 0) return r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

}  // namespace engine
