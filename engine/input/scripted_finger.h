#pragma once
// A finger that plays itself, for headless runs and tests. It goes down on the first frame
// that drains it (its time 0), reports its place on the path every frame after, and lifts
// on the first frame at or past the path's end. Its clock is the frames' unscaled time, so
// it keeps moving while game time is stopped.
#include <functional>
#include <optional>
#include <vector>

#include "engine/input/input_source.h"

namespace engine {

class ScriptedFinger : public InputSource {
public:
    struct Point {
        float time = 0;  // seconds after the finger went down
        Vec2 position{};
    };
    using Path = std::function<Vec2(float seconds)>;

    // Straight lines between the points, which must be in increasing time order; the finger
    // waits at the first point until its time and lifts at the last point's time.
    ScriptedFinger(int fingerId, std::vector<Point> points);
    // Follows `path` from time 0 to `duration`.
    ScriptedFinger(int fingerId, float duration, Path path);

    int fingerId() const { return fingerId_; }
    void Drain(double now, std::vector<FingerEvent>& out) override;
    bool Finished() const override { return finished_; }

private:
    int fingerId_;
    float duration_;
    Path path_;
    std::optional<double> downAt_;
    bool finished_ = false;
};

}  // namespace engine
