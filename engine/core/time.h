#pragma once
// Game time. Scaled time stops when timeScale is 0: physics steps and waits on game time stop
// with it. Physics runs in fixed steps of fixedDeltaTime scaled seconds. Each engine keeps its
// own clock; Time reads the current engine's (see Engine::MadeCurrent).
namespace engine {

// One engine's clock, advanced by its frames.
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;  // scaled seconds since the engine started
    double unscaledTime = 0;
    float timeScale = 1;
    long long frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float deltaTime() { return State().deltaTime; }
    static float unscaledDeltaTime() { return State().unscaledDeltaTime; }
    // Scaled seconds since the engine started.
    static double time() { return State().time; }
    static double unscaledTime() { return State().unscaledTime; }
    static float timeScale() { return State().timeScale; }
    static void SetTimeScale(float s) { State().timeScale = s < 0 ? 0 : s; }
    static constexpr float fixedDeltaTime() { return kFixedDeltaTime; }
    // The longest stretch of scaled time one frame may simulate (stops a spiral of physics steps).
    static constexpr float maximumDeltaTime() { return 1.f / 3.f; }
    static long long frameCount() { return State().frameCount; }
    static bool inFixedTimeStep() { return State().inFixedStep; }

private:
    friend class Engine;
    static constexpr float kFixedDeltaTime = 0.02f;
    static TimeState& State() { return *state_; }
    // The current engine's clock, pointed to by the engine made current; while no engine
    // lives, the process's own, which stands still.
    static inline TimeState withoutEngine_;
    static inline TimeState* state_ = &withoutEngine_;
};

}  // namespace engine
