#pragma once
// Walking interface trees, shared by the event system, the drawing and the scene dump.
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui_tree {

// An object that starts a tree of its own (it has a Canvas, live or not).
inline bool IsCanvasRoot(const GameObject& o) {
    return ExactComponent<Canvas>(o) != nullptr;
}

// The canvas whose tree holds `o` (its own included), or null.
inline const Canvas* CanvasOf(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (const auto* c = ExactComponent<Canvas>(*p)) return c;
    return nullptr;
}

// A child drawn and hit as part of its parent's tree.
inline bool InTree(const GameObject& child) {
    return child.activeSelf() && !child.IsDestroyed() && !IsCanvasRoot(child);
}

// Calls visit(object, frame) for `root` and its active subtree in drawing order.
template <class F>
void Walk(const GameObject& root, const UiFrame& frame, F&& visit) {
    visit(root, frame);
    for (const auto& child : root.children())
        if (InTree(*child)) Walk(*child, ChildFrame(*child, frame), visit);
}

}  // namespace engine::ui_tree
