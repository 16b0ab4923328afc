#pragma once
// The wall clock read once per frame, so all code of one frame agrees on "now". Only the first
// component created in the process keeps refreshing; later ones remove themselves.
#include <cstdint>

#include "engine/core/component.h"

class TimestampFrame : public engine::Component {
public:
    static inline std::int64_t TimestampMili = 0;
    static inline std::int32_t TimestampSecond = 0;

    // Run by the engine once per process before the first scene is loaded.
    static void OnBeforeSceneLoadRuntimeMethod() { Refresh(); }

    // When created: the first one stays; any later one is destroyed at the end of the frame.
    void Awake() override;
    // At the end of every frame, after all per-frame updates.
    void OnEndOfFrame() override { Refresh(); }

    static bool Activated() { return activated; }

private:
    static void Refresh();
    static inline bool activated = false;
};
