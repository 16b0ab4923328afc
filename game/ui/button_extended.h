#pragma once
// Republishes a button's pointer notifications as callback lists, for code that needs more
// than a click: pointer down, pointer up, select and begin drag. The event data is not passed on.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Tarnwick::Utils::Helpers::UI {

namespace detail {
// Takes the hooks, so that ButtonExtended's lists can carry the hooks' own names.
class ButtonExtendedHooks : public engine::Component {
public:
    bool HandlesPointer() const override { return true; }
    // When a finger goes down on the object.
    void OnPointerDown(const engine::PointerEvent&) override { Raise(Slot::Down); }
    // When the finger of that press lifts, wherever it is.
    void OnPointerUp(const engine::PointerEvent&) override { Raise(Slot::Up); }
    // Right after OnPointerDown, once per press.
    void OnSelect(const engine::PointerEvent&) override { Raise(Slot::Select); }
    // Once, when the finger of a press starts dragging.
    void OnBeginDrag(const engine::PointerEvent&) override { Raise(Slot::BeginDrag); }

protected:
    enum class Slot { Down, Up, Select, BeginDrag };
    virtual void Raise(Slot slot) = 0;
};
}  // namespace detail

class ButtonExtended : public engine::Cloneable<ButtonExtended, detail::ButtonExtendedHooks> {
public:
    // The callback type of the four lists: no arguments, no result.
    using OnPointer = std::function<void()>;

    // Subscribe and Unsubscribe on each; a list with no subscribers is not called.
    engine::Event<> OnPointerDown;
    engine::Event<> OnPointerUp;
    engine::Event<> OnPointerSelect;
    engine::Event<> OnBeginDragHandler;

private:
    void Raise(Slot slot) override;
};

}  // namespace Tarnwick::Utils::Helpers::UI
