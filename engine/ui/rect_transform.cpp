/*
 * Turns anchors, offsets, local position and local scale into laid-out frames. FrameOf climbs to
 * the nearest Canvas, then applies ChildFrame back down from the root frame. Each step places a
 * rect in its parent's unscaled rect and leaves scaling to the UiSpace, applied when world() maps
 * the result.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

Rect UiSpace::Map(Rect r) const {
    Vec2 a = Map(Vec2{r.x, r.y}), b = Map(Vec2{r.xMax(), r.yMax()});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

UiSpace UiSpace::Then(const UiSpace& inner) const {
    // Inner scale 3, offset 5 within scale 2, offset 10 gives scale 6, offset 20: x = 1 maps to 8,
    // then 26.
    return {{scale.x * inner.scale.x, scale.y * inner.scale.y}, Map(inner.offset)};
}

RectTransform& RectTransform::Place(Vec2 anchor, Vec2 p, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = anchor;
    pivot = p;
    // Pivot 0.5, position 10 and size 100 give offsets -40 and 60, which AnchoredPosition turns
    // back into 10.
    offsetMin = {position.x - p.x * size.x, position.y - p.y * size.y};
    offsetMax = {offsetMin.x + size.x, offsetMin.y + size.y};
    return *this;
}

RectTransform& RectTransform::Stretch(float left, float top, float right, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    offsetMin = {left, top};
    offsetMax = {-right, -bottom};
    return *this;
}

Vec2 RectTransform::AnchoredPosition() const {
    return {offsetMin.x + pivot.x * (offsetMax.x - offsetMin.x),
            offsetMin.y + pivot.y * (offsetMax.y - offsetMin.y)};
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    const Vec2 now = AnchoredPosition();
    const Vec2 by{position.x - now.x, position.y - now.y};
    offsetMin = {offsetMin.x + by.x, offsetMin.y + by.y};
    offsetMax = {offsetMax.x + by.x, offsetMax.y + by.y};
}

Rect RectTransform::RectIn(Rect parent) const {
    const float x0 = parent.x + anchorMin.x * parent.width + offsetMin.x;
    const float y0 = parent.y + anchorMin.y * parent.height + offsetMin.y;
    const float x1 = parent.x + anchorMax.x * parent.width + offsetMax.x;
    const float y1 = parent.y + anchorMax.y * parent.height + offsetMax.y;
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect RectTransform::WorldRect() const {
    return FrameOf(gameObject()).world();
}

UiFrame ChildFrame(const GameObject& child, const UiFrame& parent) {
    static const RectTransform kDefault;
    const auto* rt = ExactComponent<RectTransform>(child);
    if (!rt) rt = &kDefault;
    Rect r = rt->RectIn(parent.rect);
    const Vec3 d = child.transform().localPosition();
    r.x += d.x;
    r.y += d.y;
    const Vec3 s = child.transform().localScale();
    // Taken after the displacement, so a moved element scales around its moved pivot: q.x = 50
    // with scale 2 gives offset -50, and x = 50 stays put.
    const Vec2 q{r.x + rt->pivot.x * r.width, r.y + rt->pivot.y * r.height};
    // Scaling around q: x' = q + s (x - q).
    const UiSpace own{{s.x, s.y}, {q.x - s.x * q.x, q.y - s.y * q.y}};
    return {r, parent.space.Then(own)};
}

UiFrame FrameOf(const GameObject& obj) {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &obj; o; o = o->parent()) {
        if (ExactComponent<Canvas>(*o)) break;
        chain.push_back(o);
    }
    UiFrame frame = Canvas::RootFrame();
    // The chain runs from obj upward, so it is read backwards: each ChildFrame needs its parent's
    // frame first. For a Canvas it is empty and the root frame is returned.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) frame = ChildFrame(**it, frame);
    return frame;
}

}  // namespace engine
