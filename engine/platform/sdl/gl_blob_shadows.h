#pragma once
// Draws the blob shadows of every live BlobShadow over the scene drawn so far. Each is a box
// reaching from just above its object's base down through the shadow's reach, drawn through
// its back faces (so each covered pixel is shaded once, the camera inside the box or not); the
// fragment shader reads the scene's depth to find the surface seen at each pixel and darkens
// it when it lies under the object (kBlobShadowFragment). Only surfaces that wrote depth catch
// a shadow: opaque meshes. Translucent layers drawn over them (a dirt layer lying on the carpet)
// darken with what is beneath, as they lie on it.
#include "engine/math/matrix.h"
#include "engine/platform/sdl/gl.h"
#include "engine/platform/sdl/gl_program.h"
#include "engine/platform/sdl/gl_render_target.h"

namespace engine {

class Engine;

class GlBlobShadows {
public:
    // How far above an object's base its shadow still darkens: the foot of the object itself
    // and the surface it stands on a hair below the base.
    static constexpr float kAbove = 0.03f;
    // How far below the lowest surface a box still reaches: room for the depth buffer's
    // rounding of where a surface is.
    static constexpr float kBelowFloor = 0.05f;

    GlBlobShadows();
    ~GlBlobShadows();
    GlBlobShadows(const GlBlobShadows&) = delete;
    GlBlobShadows& operator=(const GlBlobShadows&) = delete;

    // Darkens `target`'s colour under each shadow seen through `viewProjection`, reading its
    // depth texture on unit `depthUnit`; leaves `target` bound whole again. `floor` is the
    // lowest world height any surface that wrote depth reaches: the boxes stop there rather
    // than at the full reach (llvmpipe's cost is the pixels they cover). Returns the number of
    // shadows drawn.
    int Draw(const Engine& engine, const Mat4& viewProjection, float floor, GlRenderTarget& target,
             int depthUnit);
    // One box over the middle of `target`, in the state the shadows draw in, as Draw leaves it.
    void DrawOnce(GlRenderTarget& target, int depthUnit);

private:
    void Begin(GlRenderTarget& target, int depthUnit);
    void DrawBox(const Mat4& mvp, const Mat4& clipToShadow, float opacity, float reach);
    void End(GlRenderTarget& target);

    GlProgram program_;
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
};

}  // namespace engine
