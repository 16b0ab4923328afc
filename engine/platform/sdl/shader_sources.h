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
// still there. Mask texels: red != 0 has been wiped, leaving 1 - alpha of it (brush edges carry
// partial alpha); red = 0 with blue = 255 lies outside the layer; any other red = 0 is whole.
// The rules apply per texel and are then filtered bilinearly, so filtering never mixes the
// channels of neighbours into a meaning none of them has.
inline constexpr std::string_view kMaskedFragment = R"(
in vec2 vUv;
uniform sampler2D uMainTex;
uniform sampler2D uMask;
uniform vec4 uColor;
layout(location = 0) out vec4 fragColor;

float Coverage(ivec2 p, ivec2 size) {
    vec4 m = texelFetch(uMask, clamp(p, ivec2(0), size - 1), 0);
    if (m.r > 0.0) return 1.0 - m.a;
    if (m.b >= 1.0) return 0.0;
    return 1.0;
}

float FilteredCoverage(vec2 uv) {
    ivec2 size = textureSize(uMask, 0);
    vec2 t = uv * vec2(size) - 0.5;
    ivec2 i = ivec2(floor(t));
    vec2 f = t - floor(t);
    float bottom = mix(Coverage(i, size), Coverage(i + ivec2(1, 0), size), f.x);
    float top = mix(Coverage(i + ivec2(0, 1), size), Coverage(i + ivec2(1, 1), size), f.x);
    return mix(bottom, top, f.y);
}

void main() {
    vec4 layer = texture(uMainTex, vUv) * uColor;
    fragColor = vec4(layer.rgb, layer.a * FilteredCoverage(vUv));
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

}  // namespace engine::shaders
