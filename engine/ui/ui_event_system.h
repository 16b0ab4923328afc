#pragma once
// Delivers the pointer to the interface, once per frame after Input has built the touches (add
// it after Input). A finger that goes down is cast against the live canvases, topmost first,
// and within a canvas against its graphics from the last drawn back: the first raycast-target
// graphic whose rect holds the point is hit. The press goes to the nearest object from there
// upward with a component that HandlesPointer (its handler). Each live component of the handler
// gets, in component order:
//   down:  OnPointerDown (all), then OnSelect (all);
//   drag:  OnBeginDrag once the finger is more than kDragThreshold reference pixels from where
//          it went down (at its first movement for a widget that DragsAtOnce), then OnDrag in
//          every frame it moves, that one included;
//   lift:  OnPointerUp, then OnPointerClick if the finger lifted over the same handler, then
//          OnEndDrag if it dragged. A cancelled touch gets no click.
// It answers Input::IsPointerOverUI: a finger is over the interface while its point is over a
// raycast-target graphic, and for the whole of a press that began over one, so a drag that
// starts on a widget never reaches the game behind it.
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/system.h"
#include "engine/math/vector.h"

namespace engine {

class Engine;
class GameObject;
class Graphic;
class Input;

class UiEventSystem : public System {
public:
    static constexpr float kDragThreshold = 10;  // reference pixels

    // Throws std::logic_error when the engine has no Input yet.
    explicit UiEventSystem(Engine& engine);
    ~UiEventSystem() override;

    void BeginFrame() override;

    // The handler object under a screen point (null: none, or no graphic there).
    GameObject* Raycast(Vec2 screen) const;
    // The raycast-target graphic under a screen point, or null.
    Graphic* RaycastGraphic(Vec2 screen) const;

    // Whether `fingerId`'s touch of this frame is over the interface (see above).
    bool IsPointerOverUI(int fingerId) const;
    // The handler a finger's current press landed on, or null.
    GameObject* PressedObject(int fingerId) const;

private:
    struct Press {
        int fingerId = 0;
        Handle<GameObject> handler;
        bool beganOverUI = false;
        bool overUI = false;  // this frame's answer
        bool dragging = false;
        Vec2 startReference{};
        Vec2 lastPosition{};
    };
    Press* Find(int fingerId);
    const Press* Find(int fingerId) const;

    Engine& engine_;
    Input& input_;
    std::shared_ptr<std::vector<Press>> presses_;  // shared with Input's over-UI test
};

}  // namespace engine
