#pragma once
// A float → float curve through keyframes, as tuning data (fill bars, button scales) uses.
// Each segment is a cubic Hermite spline between its two keys, shaped by the left key's out
// tangent and the right key's in tangent; outside the keys the curve holds the end values.
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at this key
    float outTangent = 0;  // slope leaving this key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; their tangents are kept as given.
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // Straight segments between the points: each tangent is its segment's slope.
    static AnimationCurve Linear(std::initializer_list<Keyframe> points);
    // Smooth through the points: each inner tangent is the slope between its neighbours,
    // the end tangents are their segment's slope.
    static AnimationCurve Smooth(std::initializer_list<Keyframe> points);
    // From (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // The value at `time`; the first or last key's value outside their range, 0 with no keys.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    void AddKey(Keyframe key);

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
