#include "content/ui_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include "content/pixel_ops.h"
#include "engine/math/vector.h"

namespace content {

namespace {

using engine::Color32;

// Shapes as signed distances in pixels (negative inside), in a drawing space with y down.

float Cover(float distance) {
    return std::clamp(0.5f - distance, 0.f, 1.f);
}

float RoundedBox(float x, float y, float cx, float cy, float halfW, float halfH, float radius) {
    const float qx = std::abs(x - cx) - halfW + radius;
    const float qy = std::abs(y - cy) - halfH + radius;
    return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - radius;
}

float Circle(float x, float y, float cx, float cy, float radius) {
    return std::hypot(x - cx, y - cy) - radius;
}

float Capsule(float x, float y, float ax, float ay, float bx, float by, float radius) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    return std::hypot(px - dx * t, py - dy * t) - radius;
}

// A five-pointed star about (cx, cy), point up.
float Star(float x, float y, float cx, float cy, float outer, float inner) {
    constexpr float kHalfPoint = std::numbers::pi_v<float> / 5;
    const float dx = x - cx, dy = cy - y;
    const float r = std::hypot(dx, dy);
    float angle = std::fmod(std::atan2(dx, dy) + 2 * std::numbers::pi_v<float>, 2 * kHalfPoint);
    if (angle > kHalfPoint) angle = 2 * kHalfPoint - angle;
    const float px = r * std::cos(angle), py = r * std::sin(angle);
    const float ex = inner * std::cos(kHalfPoint) - outer, ey = inner * std::sin(kHalfPoint);
    return -(ex * py - ey * (px - outer)) / std::hypot(ex, ey);
}

// A convex polygon with its corners listed clockwise on screen (y down): the largest signed
// distance to the lines of its edges, which is exact inside and near enough outside for edges.
template <std::size_t N>
float ConvexPolygon(float x, float y, const std::array<engine::Vec2, N>& corners) {
    float d = -1e9f;
    for (std::size_t i = 0; i < N; ++i) {
        const engine::Vec2 a = corners[i], b = corners[(i + 1) % N];
        const float ex = b.x - a.x, ey = b.y - a.y;
        d = std::max(d, ((x - a.x) * ey - (y - a.y) * ex) / std::hypot(ex, ey));
    }
    return d;
}

// A ring of `width` along the outline of shape distance `d`, inside it.
float Inner(float d, float width) {
    return std::abs(d + width / 2) - width / 2;
}

// An arrow along its own axis: `along` from its tail (0) to its tip (length), `across` from
// its centre line.
float Arrow(float along, float across, float length, float shaftHalf, float headLength, float headHalf) {
    const float neck = length - headLength;
    const float shaft = RoundedBox(along, across, neck * 0.5f, 0, neck * 0.5f + 2, shaftHalf, 4);
    const float norm = std::hypot(headHalf, headLength);
    const float edge = ((along - length) * headHalf + std::abs(across) * headLength) / norm;
    const float head = std::max(edge, neck - along);
    return std::min(shaft, head);
}

void Paint(Color32& pixel, Color32 color, float coverage) {
    if (coverage <= 0) return;
    // Over a transparent pixel the colour comes in whole and only the alpha blends.
    if (pixel.a == 0) {
        pixel = {color.r, color.g, color.b, ToByte(color.a * coverage)};
        return;
    }
    const float a = color.a / 255.f * coverage;
    const float outA = a + pixel.a / 255.f * (1 - a);
    auto mix = [&](std::uint8_t over, std::uint8_t under) {
        return ToByte((over * a + under * (pixel.a / 255.f) * (1 - a)) / outA);
    };
    pixel = {mix(color.r, pixel.r), mix(color.g, pixel.g), mix(color.b, pixel.b), ToByte(outA * 255)};
}

// A texture painted pixel by pixel in the drawing space (y down; row 0 of a texture is its
// bottom). Transparent pixels carry `clear`'s colour so bilinear edges keep their hue.
engine::SpritePtr Draw(const char* name, int width, int height, Color32 clear,
                       const std::function<void(Color32&, float x, float y)>& paint) {
    // Painted when first drawn (headless, never).
    auto texture = std::make_shared<engine::Texture>(width, height, [clear, paint](engine::Texture& t) {
        std::fill(t.Pixels().begin(), t.Pixels().end(), Color32{clear.r, clear.g, clear.b, 0});
        for (int y = 0; y < t.height(); ++y) {
            Color32* row = t.Row(t.height() - 1 - y);
            for (int x = 0; x < t.width(); ++x) paint(row[x], x + 0.5f, y + 0.5f);
        }
    });
    texture->name = name;
    return engine::Sprite::Create(std::move(texture), name);
}

constexpr Color32 kInk{38, 40, 52, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kGold{255, 198, 46, 255};
constexpr Color32 kDeepGold{196, 128, 18, 255};

// Index finger up, thumb out to the left, the other fingers folded, a cuff at the wrist.
float HandShape(float x, float y) {
    float d = Capsule(x, y, 56, 18, 56, 70, 11);            // index finger
    d = std::min(d, RoundedBox(x, y, 66, 84, 27, 22, 13));  // palm
    d = std::min(d, Capsule(x, y, 75, 62, 75, 70, 9.5f));   // folded fingers
    d = std::min(d, Capsule(x, y, 91, 66, 91, 74, 9));
    d = std::min(d, Capsule(x, y, 41, 90, 27, 68, 9));  // thumb
    return d;
}

void PaintHand(Color32& pixel, float x, float y) {
    const float hand = HandShape(x, y);
    const float cuff = RoundedBox(x, y, 68, 114, 24, 9, 4);
    Paint(pixel, kInk, Cover(std::min(hand, cuff) - 4));
    Paint(pixel, {250, 244, 236, 255}, Cover(hand));
    // The knuckle creases of the folded fingers.
    Paint(pixel, {205, 196, 188, 255}, Cover(Capsule(x, y, 68, 76, 98, 80, 1.2f)) * Cover(hand + 2));
    Paint(pixel, {86, 150, 230, 255}, Cover(cuff));
}

void PaintArrow(Color32& pixel, float along, float across) {
    const float d = Arrow(along, across, 118, 12, 44, 30);
    Paint(pixel, kInk, Cover(d - 4));
    Paint(pixel, kWhite, Cover(d));
}

void PaintCoin(Color32& pixel, float x, float y) {
    Paint(pixel, kDeepGold, Cover(Circle(x, y, 32, 32, 30)));
    Paint(pixel, kGold, Cover(Circle(x, y, 32, 32, 25)));
    Paint(pixel, {255, 226, 120, 255}, Cover(Circle(x, y, 32, 32, 25)) * Cover(-Circle(x, y, 32, 32, 21)));
    // A raised star in the middle and a highlight at the top left.
    Paint(pixel, kDeepGold, Cover(Star(x, y, 32, 33, 14, 6)));
    Paint(pixel, {255, 246, 200, 200}, Cover(Capsule(x, y, 18, 22, 24, 16, 2.5f)));
}

void PaintStar(Color32& pixel, float x, float y) {
    const float d = Star(x, y, 64, 68, 60, 25);
    Paint(pixel, kDeepGold, Cover(d + 1));
    Paint(pixel, kGold, Cover(d + 7));
    Paint(pixel, {255, 232, 140, 255}, Cover(Star(x, y, 64, 68, 30, 12)));
}

// A basket wider at the top, the handle rising to the left, two wheels under it.
void PaintCart(Color32& pixel, float x, float y) {
    const std::array<engine::Vec2, 4> basket{{{30, 34}, {118, 34}, {104, 78}, {42, 78}}};
    float d = Inner(ConvexPolygon(x, y, basket), 10);
    d = std::min(d, Capsule(x, y, 6, 20, 24, 20, 5));    // grip
    d = std::min(d, Capsule(x, y, 24, 20, 44, 86, 5));   // handle down to the frame
    d = std::min(d, Capsule(x, y, 44, 86, 106, 86, 5));  // frame under the basket
    d = std::min(d, Capsule(x, y, 50, 56, 110, 56, 4));  // the basket's middle rail
    d = std::min(d, Circle(x, y, 54, 100, 9));
    d = std::min(d, Circle(x, y, 98, 100, 9));
    Paint(pixel, kWhite, Cover(d));
}

// A shackle over a body with a keyhole.
void PaintPadlock(Color32& pixel, float x, float y) {
    // The arc over the top, then straight legs down into the body.
    const float arc = y < 40 ? std::abs(Circle(x, y, 48, 40, 19)) - 6 : std::abs(std::abs(x - 48) - 19) - 6;
    const float shackle = y < 60 ? arc : 1e9f;
    const float body = RoundedBox(x, y, 48, 66, 32, 24, 8);
    const float shape = std::min(shackle, body);
    Paint(pixel, kInk, Cover(shape - 4));
    Paint(pixel, {205, 211, 222, 255}, Cover(shackle));
    Paint(pixel, {236, 190, 60, 255}, Cover(body));
    Paint(pixel, {250, 222, 130, 255}, Cover(RoundedBox(x, y, 48, 52, 26, 4, 3)));  // the light on its top
    const float keyhole = std::min(Circle(x, y, 48, 62, 6), Capsule(x, y, 48, 62, 48, 76, 3));
    Paint(pixel, kInk, Cover(keyhole));
}

void PaintCheck(Color32& pixel, float x, float y) {
    Paint(pixel, kWhite, Cover(Circle(x, y, 32, 32, 30)));
    Paint(pixel, {52, 186, 92, 255}, Cover(Circle(x, y, 32, 32, 26)));
    const float tick = std::min(Capsule(x, y, 19, 33, 28, 42, 4.5f), Capsule(x, y, 28, 42, 45, 22, 4.5f));
    Paint(pixel, kWhite, Cover(tick));
}

}  // namespace

UiArt BuildUiArt() {
    UiArt art;
    art.hand = Draw("ui_hand", 128, 128, kWhite, PaintHand);
    art.arrowRight = Draw("ui_arrow_right", 128, 76, kWhite,
                          [](Color32& p, float x, float y) { PaintArrow(p, x - 5, y - 38); });
    art.arrowDown = Draw("ui_arrow_down", 76, 128, kWhite,
                         [](Color32& p, float x, float y) { PaintArrow(p, y - 5, x - 38); });
    art.coin = Draw("ui_coin", 64, 64, kGold, PaintCoin);
    art.star = Draw("ui_star", 128, 128, kGold, PaintStar);
    art.panel = Draw("ui_panel", 256, 256, kWhite, [](Color32& p, float x, float y) {
        Paint(p, kWhite, Cover(RoundedBox(x, y, 128, 128, 126, 126, 30)));
    });
    auto bar = [](Color32 color) {
        return [color](Color32& p, float x, float y) {
            Paint(p, color, Cover(RoundedBox(x, y, 120, 40, 118, 38, 30)));
        };
    };
    art.button = Draw("ui_button", 240, 80, kWhite, bar(kWhite));
    constexpr Color32 kMidGrey{120, 120, 120, 255};
    art.buttonDim = Draw("ui_button_dim", 240, 80, kMidGrey, bar(kMidGrey));
    art.frame = Draw("ui_frame", 256, 256, kWhite, [](Color32& p, float x, float y) {
        Paint(p, kWhite, Cover(Inner(RoundedBox(x, y, 128, 128, 126, 126, 30), 12)));
    });
    art.cart = Draw("ui_cart", 128, 112, kWhite, PaintCart);
    art.padlock = Draw("ui_padlock", 96, 96, kInk, PaintPadlock);
    art.check = Draw("ui_check", 64, 64, kWhite, PaintCheck);
    art.play = Draw("ui_play", 64, 64, kWhite, [](Color32& p, float x, float y) {
        const std::array<engine::Vec2, 3> triangle{{{16, 8}, {56, 32}, {16, 56}}};
        Paint(p, kWhite, Cover(ConvexPolygon(x, y, triangle)));
    });
    // A bright band with a glow fading to both sides; clear well inside, so the dirt shows.
    art.ring = Draw("ui_ring", 256, 256, kWhite, [](Color32& p, float x, float y) {
        const float off = std::abs(std::hypot(x - 128, y - 128) - 104);
        const float band = Cover(off - 7), glow = std::exp(-off * off / (2 * 9.f * 9.f)) * 0.55f;
        Paint(p, kWhite, std::max(band, glow));
    });
    return art;
}

}  // namespace content
