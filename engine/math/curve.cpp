/*
 * Builds keyframe curves and samples them. Construction and AddKey both keep the keys sorted by
 * time, which the binary search in Evaluate depends on; Linear and Smooth sort first and then
 * derive tangents from neighbouring keys. AddKey changes no existing tangent, so a curve made by
 * either is not reshaped around a key added later.
 */
#include "engine/math/curve.h"

#include <algorithm>

namespace engine {

namespace {
float Slope(const Keyframe& a, const Keyframe& b) {
    // Keys at the same time have no slope; 0 avoids dividing by zero.
    return b.time > a.time ? (b.value - a.value) / (b.time - a.time) : 0.f;
}

bool Earlier(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}
}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) {
    std::stable_sort(keys_.begin(), keys_.end(), Earlier);
}

AnimationCurve AnimationCurve::Linear(std::initializer_list<Keyframe> points) {
    AnimationCurve c(points);
    auto& k = c.keys_;
    for (std::size_t i = 0; i + 1 < k.size(); ++i)
        k[i].outTangent = k[i + 1].inTangent = Slope(k[i], k[i + 1]);
    return c;
}

AnimationCurve AnimationCurve::Smooth(std::initializer_list<Keyframe> points) {
    AnimationCurve c(points);
    auto& k = c.keys_;
    if (k.size() < 2) return c;
    for (std::size_t i = 1; i + 1 < k.size(); ++i)
        k[i].inTangent = k[i].outTangent = Slope(k[i - 1], k[i + 1]);
    k.front().inTangent = k.front().outTangent = Slope(k[0], k[1]);
    k.back().inTangent = k.back().outTangent = Slope(k[k.size() - 2], k.back());
    return c;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve{{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

void AnimationCurve::AddKey(Keyframe key) {
    keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key, Earlier), key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The checks above leave time strictly inside the range, so both neighbours exist and dt is
    // positive, even where keys share a time.
    auto right = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time}, Earlier);
    const Keyframe& a = *(right - 1);
    const Keyframe& b = *right;
    float dt = b.time - a.time;
    float s = (time - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt.
    // EaseInOut(0, 0, 1, 1) at 0.25 gives 0.15625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
