#pragma once
// Game time. Scaled time stops when timeScale is 0: physics steps and waits on game time stop
// with it. Physics runs in fixed steps of fixedDeltaTime scaled seconds.
namespace engine {

class Time {
public:
    static float deltaTime() { return deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    // Scaled seconds since the engine started.
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    static constexpr float fixedDeltaTime() { return kFixedDeltaTime; }
    // The longest stretch of scaled time one frame may simulate (stops a spiral of physics steps).
    static constexpr float maximumDeltaTime() { return 1.f / 3.f; }
    static long long frameCount() { return frameCount_; }
    static bool inFixedTimeStep() { return inFixedStep_; }

private:
    friend class Engine;
    static constexpr float kFixedDeltaTime = 0.02f;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline float timeScale_ = 1;
    static inline long long frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
