#pragma once
// The renderer's GLSL, written in the subset common to GLSL 3.30 core and GLSL ES 3.00 (the
// version line is added by GlProgram).
#include <string_view>

namespace engine::shaders {

// Meshes: position and texture coordinate, placed by one model-view-projection matrix.
inline constexpr std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
uniform mat4 uMvp;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

// Unlit: main texture times colour. Clear texels (the corners of a round picture) are dropped,
// so they leave no depth that would hide what is drawn behind them later.
inline constexpr std::string_view kUnlitFragment = R"(
in vec2 vUv;
uniform sampler2D uMainTex;
uniform vec4 uColor;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 c = texture(uMainTex, vUv) * uColor;
    if (c.a < 0.01) discard;
    fragColor = c;
}
)";

// A layer drawn through a coverage mask: the main texture shows where the mask says it is
// still there. The mask arrives as its coverage texture (mask_coverage.h), whose four texels
// round the fragment are filtered bilinearly by hand, as GL would filter them; the one under the
// fragment tells whether a whole mask texel is near, which picks the coverage that applies.
inline constexpr std::string_view kMaskedFragment = R"(
in vec2 vUv;
uniform sampler2D uMainTex;
uniform sampler2D uCoverage;
uniform vec4 uColor;
layout(location = 0) out vec4 fragColor;

vec4 Texel(ivec2 p, ivec2 size) { return texelFetch(uCoverage, clamp(p, ivec2(0), size - 1), 0); }

void main() {
    vec4 layer = texture(uMainTex, vUv) * uColor;
    ivec2 size = textureSize(uCoverage, 0);
    vec2 t = vUv * vec2(size) - 0.5;
    ivec2 i = ivec2(floor(t));
    vec2 f = t - floor(t);
    vec4 c00 = Texel(i, size), c10 = Texel(i + ivec2(1, 0), size);
    vec4 c01 = Texel(i + ivec2(0, 1), size), c11 = Texel(i + ivec2(1, 1), size);
    ivec2 own = ivec2(floor(vUv * vec2(size))) - i;
    vec4 mine = own.y == 0 ? (own.x == 0 ? c00 : c10) : (own.x == 0 ? c01 : c11);
    vec2 coverage = mix(mix(c00.rg, c10.rg, f.x), mix(c01.rg, c11.rg, f.x), f.y);
    fragColor = vec4(layer.rgb, layer.a * (mine.b > 0.5 ? coverage.g : coverage.r));
}
)";

// Quads built on the CPU (interface, particle billboards): texture times vertex colour.
inline constexpr std::string_view kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

inline constexpr std::string_view kQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texture(uMainTex, vUv) * vColor;
}
)";

// Blob shadows: a box standing for the space under an object (see GlBlobShadows). For each
// pixel it covers, the scene's depth gives the surface seen there; in the shadow's own space
// (x and z over the ellipse, which is the unit circle; y in world units, 0 at the object's base)
// that surface darkens when it lies inside the ellipse and between uAbove over the base and
// uReach under it: most at the middle and at the base, softly to nothing at the rim and the
// bottom of the reach. Drawn with the mesh vertex shader.
inline constexpr std::string_view kBlobShadowFragment = R"(
uniform sampler2D uDepth;
uniform mat4 uClipToShadow;
uniform float uOpacity;
uniform float uReach;
uniform float uAbove;
layout(location = 0) out vec4 fragColor;
void main() {
    ivec2 size = textureSize(uDepth, 0);
    float depth = texelFetch(uDepth, ivec2(gl_FragCoord.xy), 0).r;
    if (depth >= 1.0) discard;
    vec3 ndc = vec3(gl_FragCoord.xy / vec2(size), depth) * 2.0 - 1.0;
    vec4 h = uClipToShadow * vec4(ndc, 1.0);
    vec3 s = h.xyz / h.w;
    float r = length(s.xz);
    if (r >= 1.0 || s.y > uAbove || s.y < -uReach) discard;
    float rim = 1.0 - smoothstep(0.35, 1.0, r);
    float fall = 1.0 - clamp(-s.y / uReach, 0.0, 1.0);
    fragColor = vec4(0.0, 0.0, 0.0, uOpacity * rim * fall);
}
)";

// One triangle over the whole target, from the vertex number alone (no vertex data).
inline constexpr std::string_view kFullScreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Colour grading of the finished scene, texel for texel: warm tint, then saturation round the
// luminance, then contrast round mid grey, then the vignette, darkest in the corners.
inline constexpr std::string_view kColorGradingFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform float uContrast;
uniform float uSaturation;
uniform float uWarmth;
uniform float uVignette;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 c = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).rgb;
    c *= vec3(1.0 + uWarmth, 1.0, 1.0 - uWarmth);
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(luma), c, uSaturation);
    c = (c - 0.5) * uContrast + 0.5;
    c *= 1.0 - uVignette * smoothstep(0.35, 0.75, length(vUv - 0.5));
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

}  // namespace engine::shaders
