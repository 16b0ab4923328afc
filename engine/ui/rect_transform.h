#pragma once
// Where an interface element sits: four anchors as fractions of the parent's rect ((0, 0) top
// left, (1, 1) bottom right) and offsets from them in reference pixels, as on a 750 x 1334
// portrait screen with y down. The object's Transform adds to that: its local position moves
// the element (x right, y down) and its local scale scales the element and its subtree around
// the pivot, so animation clips can move and pop interface objects. Rotation is ignored.
// An object under a Canvas without a RectTransform lays out as a default one (stretched over
// its parent).
#include <string>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

// How a subtree's own coordinates map to reference pixels: the scales and displacements of
// its ancestors, per axis (x' = x * scale + offset).
struct UiSpace {
    Vec2 scale{1, 1};
    Vec2 offset{};

    Vec2 Map(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
    Rect Map(Rect r) const;
    // This space followed by `inner` (inner applied first).
    UiSpace Then(const UiSpace& inner) const;
};

// An element laid out: its rect in the frame its children lay out in, and that frame's map.
struct UiFrame {
    Rect rect{};      // the element's rect before its ancestors' and its own scale
    UiSpace space{};  // maps rect (and the children's rects) to reference pixels
    Rect world() const { return space.Map(rect); }
};

class RectTransform final : public Cloneable<RectTransform> {
public:
    static constexpr UiKind kUiKind = kRectTransform;
    RectTransform() { AddUiKind(kRectTransform); }
    RectTransform(const RectTransform&) = default;

    // Stretched over the whole parent by default.
    Vec2 anchorMin{0, 0};
    Vec2 anchorMax{1, 1};
    Vec2 offsetMin{};        // left and top edges, from anchorMin (reference px, x right, y down)
    Vec2 offsetMax{};        // right and bottom edges, from anchorMax
    Vec2 pivot{0.5f, 0.5f};  // the fixed point of scaling, as a fraction of the own rect

    // A fixed `size` whose `pivot` point sits `position` away from the `anchor` point.
    RectTransform& Place(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);
    // Stretched over the parent, each edge inset by the given reference pixels.
    RectTransform& Stretch(float left, float top, float right, float bottom);

    // Where the pivot sits from the anchors' reference point (the anchors' lerp by the pivot), in
    // reference pixels; setting it moves the element without resizing it.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

    // The rect inside `parent`, from anchors and offsets alone.
    Rect RectIn(Rect parent) const;
    // The laid-out rect in reference pixels, through the parents up to the Canvas.
    Rect WorldRect() const;

    std::string DumpDetails() const override;
};

// The frame of `child` inside its parent's frame: anchors and offsets (default ones without a
// RectTransform), then the child's displacement and scale.
UiFrame ChildFrame(const GameObject& child, const UiFrame& parent);
// The frame of `obj`, walked from its nearest Canvas (itself included); an object under no
// canvas lays out in the whole reference screen.
UiFrame FrameOf(const GameObject& obj);

// The component of exactly type T on `o`, for the final interface classes that tell their kind
// (kUiKind): the walks over interface trees ask for these all the time, too often for a typeid
// or a dynamic_cast per component.
template <class T>
const T* ExactComponent(const GameObject& o) {
    static_assert(std::is_final_v<T>, "a kind stands for one class only where none derives from it");
    for (const auto& c : o.components())
        if (c->IsUiKind(T::kUiKind) && !c->IsDestroyed()) return static_cast<const T*>(c.get());
    return nullptr;
}

}  // namespace engine
