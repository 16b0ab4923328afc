/*
 * Turns each frame's touches into pointer hooks on interface objects. BeginFrame drops the presses
 * of vanished fingers, then casts each new touch to a graphic, climbs from there to a handler and
 * records both results in a Press. Later frames send their hooks to that stored handler, wherever
 * the finger has moved. The presses are shared with Input, whose over-UI test reads them, so Input
 * must be in the engine before this system is constructed.
 */
#include "engine/ui/ui_event_system.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/reference_space.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tree.h"

namespace engine {

namespace {

Input& RequireInput(Engine& engine) {
    auto* input = engine.GetSystem<Input>();
    if (!input) throw std::logic_error("add the Input system before the UiEventSystem");
    return *input;
}

// The whole rect counts, whatever the graphic's colour or alpha.
bool Hits(const Component& c, Vec2 reference, const UiFrame& frame) {
    const Graphic* g = AsGraphic(c);
    return g && g->raycastTarget && g->enabled() && !g->IsDestroyed() && frame.world().Contains(reference);
}

// The graphic under `reference` in the subtree of `o`, tried in the reverse of drawing order.
const Graphic* HitIn(const GameObject& o, const UiFrame& frame, Vec2 reference) {
    // Children are drawn over their parent's own graphics, so they are tried first, last sibling
    // foremost.
    const auto& children = o.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (ui_tree::InTree(**it))
            if (const Graphic* g = HitIn(**it, ChildFrame(**it, frame), reference)) return g;
    const auto& components = o.components();
    for (auto it = components.rbegin(); it != components.rend(); ++it)
        if (Hits(**it, reference, frame)) return static_cast<const Graphic*>(it->get());
    return nullptr;
}

bool TakesPointer(const GameObject& o) {
    const auto& components = o.components();
    return std::any_of(components.begin(), components.end(),
                       [](const auto& c) { return c->HandlesPointer() && c->isActiveAndEnabled(); });
}

GameObject* HandlerOf(const GameObject& hit) {
    for (const GameObject* o = &hit; o; o = o->parent()) {
        if (TakesPointer(*o)) return const_cast<GameObject*>(o);
        // The root itself has been tested by now. Stopping here keeps a press inside a nested
        // canvas from reaching objects of the tree around it.
        if (ui_tree::IsCanvasRoot(*o)) break;
    }
    return nullptr;
}

bool DragsAtOnce(const GameObject& o) {
    const auto& components = o.components();
    return std::any_of(components.begin(), components.end(), [](const auto& c) {
        const auto* s = dynamic_cast<const Selectable*>(c.get());
        return s && s->isActiveAndEnabled() && s->DragsAtOnce();
    });
}

// Calls `hook` on every live component of `o`, in order; one that throws is logged.
template <class F>
void Deliver(GameObject& o, const char* name, F&& hook) {
    auto components = o.components();  // hooks may add or remove components
    // The check is made just before each call, so a component that an earlier hook disabled is
    // skipped.
    for (const auto& c : components)
        if (c->isActiveAndEnabled()) Engine::Guard(name, [&] { hook(*c); });
}

}  // namespace

UiEventSystem::UiEventSystem(Engine& engine)
    : engine_(engine), input_(RequireInput(engine)), presses_(std::make_shared<std::vector<Press>>()) {
    // The test holds the presses weakly: the systems' order of destruction is not ours to pick.
    input_.SetFingerOverUITest([weak = std::weak_ptr(presses_)](int fingerId) {
        auto presses = weak.lock();
        // The event system is gone, so no finger counts as over the interface.
        if (!presses) return false;
        auto it = std::find_if(presses->begin(), presses->end(),
                               [fingerId](const Press& p) { return p.fingerId == fingerId; });
        return it != presses->end() && it->overUI;
    });
}

UiEventSystem::~UiEventSystem() = default;

Graphic* UiEventSystem::RaycastGraphic(Vec2 screen) const {
    const Vec2 reference = ScreenToReference(screen);
    auto canvases = Canvas::InDrawOrder(engine_);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (const Graphic* g = HitIn((*it)->gameObject(), Canvas::RootFrame(), reference))
            return const_cast<Graphic*>(g);
    return nullptr;
}

// Only the topmost graphic is considered. If nothing from it up to its canvas root takes the
// pointer, the result is null, even when a widget lies underneath.
GameObject* UiEventSystem::Raycast(Vec2 screen) const {
    const Graphic* g = RaycastGraphic(screen);
    return g ? HandlerOf(g->gameObject()) : nullptr;
}

bool UiEventSystem::IsPointerOverUI(int fingerId) const {
    const Press* p = Find(fingerId);
    return p && p->overUI;
}

GameObject* UiEventSystem::PressedObject(int fingerId) const {
    const Press* p = Find(fingerId);
    return p ? p->handler.get() : nullptr;
}

UiEventSystem::Press* UiEventSystem::Find(int fingerId) {
    auto it = std::find_if(presses_->begin(), presses_->end(),
                           [fingerId](const Press& p) { return p.fingerId == fingerId; });
    return it == presses_->end() ? nullptr : &*it;
}

const UiEventSystem::Press* UiEventSystem::Find(int fingerId) const {
    return const_cast<UiEventSystem*>(this)->Find(fingerId);
}

void UiEventSystem::BeginFrame() {
    auto& presses = *presses_;
    // Fingers gone from the screen end their presses.
    std::erase_if(presses, [&](const Press& p) {
        const auto& touches = input_.touches();
        return std::none_of(touches.begin(), touches.end(),
                            [&](const Touch& t) { return t.fingerId == p.fingerId; });
    });
    for (const Touch& t : input_.touches()) {
        PointerEvent e{t.fingerId, t.position, ScreenToReference(t.position), {}, PointerButton::Left};
        Press* p = Find(t.fingerId);
        // A touch first seen after its Began phase also gets a press, and with it an over-UI
        // answer, but no down or select hooks.
        if (t.phase == TouchPhase::Began || !p) {
            if (p)
                *p = {};
            else
                p = &presses.emplace_back();
            const Graphic* hit = RaycastGraphic(t.position);
            p->fingerId = t.fingerId;
            // Set even when no handler is found: a plain raycast-target picture still shields the
            // game behind it.
            p->beganOverUI = p->overUI = hit != nullptr;
            p->startReference = e.referencePosition;
            p->lastPosition = t.position;
            GameObject* handler = hit ? HandlerOf(hit->gameObject()) : nullptr;
            p->handler = handler ? handler->handle() : Handle<GameObject>{};
            if (!handler || t.phase != TouchPhase::Began) continue;
            Deliver(*handler, "OnPointerDown", [&](Component& c) { c.OnPointerDown(e); });
            Deliver(*handler, "OnSelect", [&](Component& c) { c.OnSelect(e); });
            continue;
        }
        // A press that began over the interface keeps its answer without another cast; one that
        // began outside is tested again each frame.
        p->overUI = p->beganOverUI || RaycastGraphic(t.position) != nullptr;
        GameObject* handler = p->handler.get();
        if (!handler) continue;
        // Only this loop changes the presses, so `p` stays put while the hooks run.
        e.delta = t.position - p->lastPosition;
        if (t.phase != TouchPhase::Canceled && e.delta != Vec2{}) {
            const Vec2 d = e.referencePosition - p->startReference;
            // The distance is measured from the starting point and must exceed the threshold: a
            // finger 6 across and 8 down is exactly 10 away and does not drag yet.
            if (!p->dragging && (std::hypot(d.x, d.y) > kDragThreshold || DragsAtOnce(*handler))) {
                p->dragging = true;
                Deliver(*handler, "OnBeginDrag", [&](Component& c) { c.OnBeginDrag(e); });
            }
            if (p->dragging) {
                // Updated only while dragging, so the first OnDrag carries all the movement since
                // the finger went down. Two moves of 8 to the right, at one screen pixel per
                // reference pixel, give a first delta of 16.
                p->lastPosition = t.position;
                Deliver(*handler, "OnDrag", [&](Component& c) { c.OnDrag(e); });
            }
        }
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) continue;
        Deliver(*handler, "OnPointerUp", [&](Component& c) { c.OnPointerUp(e); });
        // The cast is repeated after the OnPointerUp hooks, so it sees their changes. Handlers are
        // compared, not graphics: pressing a button's label and lifting over its background still
        // clicks.
        if (t.phase == TouchPhase::Ended && Raycast(t.position) == handler)
            Deliver(*handler, "OnPointerClick", [&](Component& c) { c.OnPointerClick(e); });
        // Sent for cancelled touches too, so a drag that began also ends. The press itself stays
        // until Input no longer lists the finger, which keeps the over-UI answer valid in the
        // frame of the lift.
        if (p->dragging) Deliver(*handler, "OnEndDrag", [&](Component& c) { c.OnEndDrag(e); });
    }
}

}  // namespace engine
