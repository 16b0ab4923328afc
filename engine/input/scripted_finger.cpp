/*
 * Plays a timed path as one finger's events: a Down at the first drain, a Move at each later one,
 * then one Up, after which drains add nothing. Both constructors reduce their input to a duration
 * and a path function, so Drain treats them alike. Time counts from the `now` of the first drain,
 * not from construction.
 */
#include "engine/input/scripted_finger.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
// Frame times are sums of float steps; a finger due to lift at 0.5 s must not wait a frame
// because 30 steps of 1/60 s came to 0.4999.
constexpr double kTimeTolerance = 1e-4;

ScriptedFinger::Path PolyLine(std::vector<ScriptedFinger::Point> points) {
    return [points = std::move(points)](float t) {
        // The first point later than t, so the segment starts at or before t and the divisor is
        // positive. With points at 1 s and 3 s, t = 1.5 gives f = 0.25.
        auto b = std::upper_bound(points.begin(), points.end(), t,
                                  [](float s, const ScriptedFinger::Point& p) { return s < p.time; });
        if (b == points.begin()) return points.front().position;
        if (b == points.end()) return points.back().position;
        auto a = b - 1;
        float f = (t - a->time) / (b->time - a->time);
        return a->position + (b->position - a->position) * f;
    };
}

float CheckedDuration(const std::vector<ScriptedFinger::Point>& points) {
    if (points.empty()) throw std::invalid_argument("a scripted finger needs at least one point");
    for (std::size_t i = 1; i < points.size(); ++i)
        if (points[i].time <= points[i - 1].time)
            throw std::invalid_argument("a scripted finger's points must be in increasing time order");
    return points.back().time;
}
}  // namespace

// CheckedDuration must read the points before they are moved away; members initialise in
// declaration order, so duration_ has to stay declared before path_.
ScriptedFinger::ScriptedFinger(int fingerId, std::vector<Point> points)
    : fingerId_(fingerId), duration_(CheckedDuration(points)), path_(PolyLine(std::move(points))) {}

ScriptedFinger::ScriptedFinger(int fingerId, float duration, Path path)
    : fingerId_(fingerId), duration_(duration), path_(std::move(path)) {
    if (!path_) throw std::invalid_argument("a scripted finger needs a path");
}

void ScriptedFinger::Drain(double now, std::vector<FingerEvent>& out) {
    if (finished_) return;
    if (!downAt_) {
        downAt_ = now;
        out.push_back({FingerEvent::Kind::Down, fingerId_, path_(0)});
        return;
    }
    double t = now - *downAt_;
    if (t + kTimeTolerance >= duration_) {
        finished_ = true;
        // Placed at the path's end rather than at t, so a late frame does not lift the finger
        // beyond it.
        out.push_back({FingerEvent::Kind::Up, fingerId_, path_(duration_)});
    } else {
        out.push_back({FingerEvent::Kind::Move, fingerId_, path_(static_cast<float>(t))});
    }
}

}  // namespace engine
