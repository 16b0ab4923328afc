#pragma once
// The wall clock read once per frame, so all code of one frame agrees on "now". Only the first
// component created in an engine keeps refreshing; later ones remove themselves.
#include <cstdint>

#include "engine/core/component.h"

namespace engine {
class Engine;
}

class TimestampFrame : public engine::Component {
public:
    // The reading of the last refresh. Process-wide, as the wall clock they read is (one per
    // process, engine::WallClock): whichever engine refreshes them writes the same clock.
    static inline std::int64_t TimestampMili = 0;
    static inline std::int32_t TimestampSecond = 0;

    // Run by the engine once per process before the first scene is loaded.
    static void OnBeforeSceneLoadRuntimeMethod() { Refresh(); }

    // When created: the engine's first one stays; any later one is destroyed at the end of the
    // frame.
    void Awake() override;
    // At the end of every frame, after all per-frame updates.
    void OnEndOfFrame() override { Refresh(); }

    // A frame clock has been created in `engine` (it may be gone since: none takes over).
    static bool Activated(engine::Engine& engine);

private:
    // Kept by the engine's persistent scene, which lives as long as the engine.
    struct EngineClock {
        bool activated = false;
    };

    static void Refresh();
};
