#pragma once
// Base of everything attached to a scene object. The engine calls the hooks below; a component
// overrides those it needs. Hooks run only while the component lives in a loaded scene.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/pointer_event.h"

namespace engine {

class ComponentRegistry;
class Engine;
class GameObject;
class Sequence;
class Transform;
struct Collision;

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component();
    Component() = default;
    // Copies carry a component's settings, never its place or life-cycle state.
    Component(const Component& o)
        : std::enable_shared_from_this<Component>(o), uiKinds_(o.uiKinds_), enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    // The engine running this component's scene; only valid while it is in one.
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    template <class T>
    T* GetComponent() const;

    template <class T>
    Handle<T> handle() {
        return Handle<T>(std::static_pointer_cast<T>(shared_from_this()));
    }

    // Starts a timed sequence hosted by this component; it runs at once up to its first wait.
    void StartSequence(Sequence sequence);
    // Cancels every sequence this component hosts. Destroying the component does the same.
    void StopAllSequences();

    // A template copy of this component (see Instantiate). Components meant to live in
    // templates derive from Cloneable<T>; others refuse loudly.
    virtual std::shared_ptr<Component> Clone() const;
    virtual std::string TypeName() const;

    // --- Hooks ---
    // The per-frame hooks below that a component leaves to this class mark themselves unused
    // when first called, and the engine's passes skip them from then on.
    enum Hook : std::uint8_t { kUpdate = 1, kFixedUpdate = 2, kEndOfFrame = 4 };
    // Once, when the component first finds its object active in a loaded scene.
    virtual void Awake() {}
    // Each time the component becomes active and enabled.
    virtual void OnEnable() {}
    // Each time it stops being active and enabled (also just before it is destroyed).
    virtual void OnDisable() {}
    // Once, at the start of the first frame in which it is active and enabled.
    virtual void Start() {}
    // Every frame while active and enabled.
    virtual void Update() { unusedHooks_ |= kUpdate; }
    // Every fixed physics step (0.02 s of scaled time) while active and enabled.
    virtual void FixedUpdate() { unusedHooks_ |= kFixedUpdate; }
    // Every frame after all updates and timed sequences of the frame.
    virtual void OnEndOfFrame() { unusedHooks_ |= kEndOfFrame; }
    // When the application goes to the background (true) or comes back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
    // When the application gains (true) or loses (false) focus.
    virtual void OnApplicationFocus(bool /*focused*/) {}
    // Once, when the component or its object is destroyed (after OnDisable).
    virtual void OnDestroy() {}
    // When this object's collider starts touching another.
    virtual void OnCollisionStart(const Collision& /*collision*/) {}
    // Pointer notifications from the interface's event system, to every live component of the
    // object a press landed on (see engine/ui/ui_event_system.h). A component that overrides
    // any of them also overrides HandlesPointer to answer true, so the press finds its object.
    // The finger went down on the object: OnPointerDown, then OnSelect, once per press.
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnSelect(const PointerEvent&) {}
    // The finger of that press lifted; OnPointerClick follows when it lifted over the same object.
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    // The finger moved past the drag threshold (once), then every frame it moves, then at its lift.
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    // True for components that take the pointer notifications above.
    virtual bool HandlesPointer() const { return false; }

    // Text the scene dump appends to its object's line (empty: nothing); the interface
    // components describe their element here.
    virtual std::string DumpDetails() const { return {}; }

    // The interface kinds a component is, told by their classes' constructors: the walks over
    // interface trees ask every object for these each frame, too often for a dynamic_cast.
    enum UiKind : std::uint8_t { kGraphic = 1, kCanvas = 2, kRectTransform = 4 };
    bool IsUiKind(UiKind kind) const { return (uiKinds_ & kind) != 0; }

protected:
    void AddUiKind(UiKind kind) { uiKinds_ |= kind; }

private:
    friend class GameObject;
    friend class Engine;
    friend class ComponentRegistry;

    GameObject* owner_ = nullptr;            // the owning object; it outlives its components
    ComponentRegistry* registry_ = nullptr;  // the engine's list holding this component, if any
    std::size_t registrySlot_ = 0;           // its place there
    std::uint8_t unusedHooks_ = 0;           // Hook bits of hooks left to this class
    std::uint8_t uiKinds_ = 0;               // UiKind bits
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable called and OnDisable not yet
    bool started_ = false;
    bool destroyed_ = false;
};

// Gives a component the copy used by templates, from its copy constructor.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::shared_ptr<Component> Clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine

// Component::GetComponent is defined in game_object.h, where GameObject is complete.
