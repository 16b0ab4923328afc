#pragma once
// The outline of a rounded carpet in texture space, shared by its patterns and its dirt mask so
// that the dirt ends where the rug does: a circle about the texture's centre (an oval on the
// stretched mesh).
namespace content {

// Radius in texture coordinates (the texture is 1 wide).
inline constexpr float kRoundedRadius = 0.48f;

// True where a pixel centre (x + 0.5, y + 0.5) of a size x size texture lies inside the rug.
constexpr bool InsideRoundedOutline(int x, int y, int size) {
    float dx = (x + 0.5f) / size - 0.5f, dy = (y + 0.5f) / size - 0.5f;
    return dx * dx + dy * dy < kRoundedRadius * kRoundedRadius;
}

}  // namespace content
