/*
 * Measures the ellipse of a blob shadow from the meshes drawn below an object. Shape picks
 * horizontal axes from the heading, projects every mesh's box corners onto them, and turns the
 * resulting extents into a centre and radii. Nothing is cached, so each call follows the current
 * pose.
 */
#include "engine/graphics/blob_shadow.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"

namespace engine {

namespace {

// The object's heading on the ground: its forward axis flattened, or its up axis when it
// points straight up or down (a can lying on its side), or the world's forward.
Vec3 Heading(const Transform& t) {
    for (Vec3 axis : {t.forward(), t.up()}) {
        Vec3 flat{axis.x, 0, axis.z};
        // The limit is on squared length, so an axis within about 0.001 of vertical is passed
        // over. A forward of (0, 1, 0) flattens to zero and the up axis is tried.
        if (flat.SqrLength() > 1e-6f) return flat.Normalized();
    }
    return Vec3::Forward();
}

std::array<Vec3, 8> Corners(Vec3 lo, Vec3 hi) {
    return {Vec3{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z},
            {lo.x, lo.y, hi.z},     {hi.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}};
}

}  // namespace

std::optional<BlobShadowShape> BlobShadow::Shape() const {
    const Transform& t = transform();
    const Vec3 origin = t.position();
    const Vec3 axisZ = Heading(t);
    // Already unit length, because both inputs are unit and perpendicular; a heading of +z gives
    // +x.
    const Vec3 axisX = Vec3::Cross(Vec3::Up(), axisZ);
    constexpr float kBig = std::numeric_limits<float>::max();
    // Starts inside out so that the first corner sets both ends.
    Vec3 lo{kBig, kBig, kBig}, hi{-kBig, -kBig, -kBig};  // x, z along the axes; y world height
    bool any = false;
    for (const MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>()) {
        const MeshFilter* filter = r->GetComponent<MeshFilter>();
        if (!r->enabled() || !filter || !filter->sharedMesh() || filter->sharedMesh()->vertices.empty())
            continue;
        const Mesh& mesh = *filter->sharedMesh();
        const Mat4 toWorld = r->transform().LocalToWorld();
        // A box's extremes stay at its corners however it is turned, so eight points enclose the
        // mesh, though sometimes loosely.
        for (Vec3 corner : Corners(mesh.BoundsMin(), mesh.BoundsMax())) {
            const Vec3 p = toWorld.MultiplyPoint(corner) - origin;
            // Sideways extents are relative to the object, while y gets the origin's height back
            // to become a world height.
            const Vec3 q{Vec3::Dot(p, axisX), p.y + origin.y, Vec3::Dot(p, axisZ)};
            lo = {std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z)};
            hi = {std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z)};
            any = true;
        }
    }
    if (!any) return std::nullopt;
    const float midX = (lo.x + hi.x) / 2, midZ = (lo.z + hi.z) / 2;
    Vec3 center = origin + axisX * midX + axisZ * midZ;
    center.y = lo.y;
    // A footprint 2 units wide with the default margin gives 1 * 1.4 + 0.15 = 1.55.
    const Vec2 radii{(hi.x - lo.x) / 2 * kSpread + margin, (hi.z - lo.z) / 2 * kSpread + margin};
    return BlobShadowShape{center, axisX, axisZ, radii};
}

}  // namespace engine
