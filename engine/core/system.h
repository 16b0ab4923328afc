#pragma once
// An engine-wide service stepped by the frame loop (input, physics, audio, rendering). The
// frame loop calls these at the points named, in the order the systems were added.
namespace engine {

class System {
public:
    virtual ~System() = default;
    // At the start of a frame, before any component runs (input is read here).
    virtual void BeginFrame() {}
    // Once per fixed step, after the components' FixedUpdate.
    virtual void PhysicsStep(float /*dt*/) {}
    // After deferred destructions, when the frame's state is final (drawing, sound).
    virtual void EndFrame() {}
};

}  // namespace engine
