#include "engine/platform/sdl/gl_blob_shadows.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/graphics/blob_shadow.h"
#include "engine/platform/sdl/shader_sources.h"

namespace engine {

namespace {

// The unit box x, z in [-1, 1], y in [-1, 0], its faces counter-clockwise seen from outside.
constexpr std::array<Vec3, 8> kCorners{Vec3{-1, -1, -1}, {1, -1, -1}, {1, 0, -1}, {-1, 0, -1},
                                       {-1, -1, 1},      {1, -1, 1},  {1, 0, 1},  {-1, 0, 1}};
// The 32-bit type has to agree with GL_UNSIGNED_INT in Draw.
constexpr std::array<std::uint32_t, 36> kTriangles{
    0, 2, 1, 0, 3, 2,  // z = -1
    4, 5, 6, 4, 6, 7,  // z = +1
    0, 4, 7, 0, 7, 3,  // x = -1
    1, 2, 6, 1, 6, 5,  // x = +1
    0, 1, 5, 0, 5, 4,  // bottom
    3, 7, 6, 3, 6, 2,  // top
};

// Columns: the three axes, then the origin.
Mat4 Columns(Vec3 x, Vec3 y, Vec3 z, Vec3 origin) {
    // Stored column after column, so each group of four values here is one column.
    Mat4 m;
    m.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, origin.x, origin.y, origin.z, 1};
    return m;
}

// How far under the base the box goes: the shadow's reach, or a little under `floor`, as no
// surface lies lower (the shading does not depend on the box, only which pixels it covers).
float Depth(const BlobShadowShape& s, float reach, float floor) {
    return std::min(reach, s.center.y - floor + GlBlobShadows::kBelowFloor);
}

// The box's placement: unit box to world.
Mat4 Volume(const BlobShadowShape& s, float depth) {
    const Vec3 top = s.center + Vec3{0, GlBlobShadows::kAbove, 0};
    return Columns(s.axisX * s.radii.x, Vec3{0, depth + GlBlobShadows::kAbove, 0}, s.axisZ * s.radii.y, top);
}

// World to the shadow's space: the ellipse is the unit circle in x, z; y is height over the base.
Mat4 ShadowSpace(const BlobShadowShape& s) {
    // The y axis keeps unit length, so heights stay in world units while x and z are divided by
    // the radii.
    return Columns(s.axisX * s.radii.x, Vec3::Up(), s.axisZ * s.radii.y, s.center).Inverse();
}

}  // namespace

GlBlobShadows::GlBlobShadows() : program_(shaders::kMeshVertex, shaders::kBlobShadowFragment) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(kTriangles), kTriangles.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

GlBlobShadows::~GlBlobShadows() {
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &vertices_);
    glDeleteVertexArrays(1, &vao_);
}

int GlBlobShadows::Draw(const Engine& engine, const Mat4& viewProjection, float floor, GlRenderTarget& target,
                        int depthUnit) {
    int drawn = 0;
    const Mat4 clipToWorld = viewProjection.Inverse();
    engine.ForEachLive<BlobShadow>([&](BlobShadow& shadow) {
        const auto shape = shadow.Shape();
        if (!shape || shadow.opacity <= 0 || shadow.reach <= 0) return;
        const float depth = Depth(*shape, shadow.reach, floor);
        if (depth + kAbove <= 0) return;  // every surface lies above the box
        if (drawn++ == 0) Begin(target, depthUnit);
        DrawBox(viewProjection * Volume(*shape, depth), ShadowSpace(*shape) * clipToWorld, shadow.opacity,
                shadow.reach);
    });
    if (drawn > 0) End(target);
    return drawn;
}

void GlBlobShadows::DrawOnce(GlRenderTarget& target, int depthUnit) {
    Begin(target, depthUnit);
    DrawBox(Mat4::Identity(), Mat4::Identity(), 1, 1);
    End(target);
}

void GlBlobShadows::Begin(GlRenderTarget& target, int depthUnit) {
    target.BindColorOnly();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    program_.Use();
    program_.Set("uDepth", depthUnit);
    program_.Set("uAbove", kAbove);
    glActiveTexture(GL_TEXTURE0 + depthUnit);
    glBindTexture(GL_TEXTURE_2D, target.depthTexture());
    glBindVertexArray(vao_);
}

void GlBlobShadows::DrawBox(const Mat4& mvp, const Mat4& clipToShadow, float opacity, float reach) {
    program_.Set("uMvp", mvp);
    program_.Set("uClipToShadow", clipToShadow);
    program_.Set("uOpacity", opacity);
    program_.Set("uReach", reach);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(kTriangles.size()), GL_UNSIGNED_INT, nullptr);
}

void GlBlobShadows::End(GlRenderTarget& target) {
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    target.Bind(target.width(), target.height());
}

}  // namespace engine
