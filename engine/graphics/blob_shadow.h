#pragma once
// A soft dark ellipse on whatever lies under its object, drawn while the render pipeline's
// shadows are Blob (see render_pipeline.h). It needs no light: the shadow falls straight down
// from the object's base, the lowest point of the meshes drawn by the object and its children,
// and fades out over `reach` below it, so a falling object's shadow waits on the floor and
// darkens as it comes down. The ellipse covers the object's footprint seen from above, turned
// with the object's heading, so a long roller casts a long shadow whichever way it points.
#include <optional>

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace engine {

// Where a blob shadow lies, in world space.
struct BlobShadowShape {
    Vec3 center;  // under the middle of the footprint, at the height of the object's base
    Vec3 axisX;   // horizontal unit axes of the ellipse: the object's heading turned right,
    Vec3 axisZ;   // and the heading itself
    Vec2 radii;   // half-lengths of the ellipse along axisX and axisZ
};

class BlobShadow : public Cloneable<BlobShadow> {
public:
    // How much larger than the footprint the ellipse is: its radii are the footprint's
    // half-sizes times `spread`, plus `margin` world units.
    static constexpr float kSpread = 1.4f;

    float opacity = 0.65f;  // darkness at the centre on a surface right at the object's base
    float margin = 0.15f;   // world units the ellipse reaches beyond the scaled footprint
    float reach = 2.5f;     // how far below the base the shadow still falls, fading to nothing

    // The shadow's place this frame; none when neither the object nor an active child draws a
    // mesh.
    std::optional<BlobShadowShape> Shape() const;
};

}  // namespace engine
