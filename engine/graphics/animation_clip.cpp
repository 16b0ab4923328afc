#include "engine/graphics/animation_clip.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

namespace {
Vec3 Evaluate(const std::vector<Vec3Key>& keys, float time) {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto b = std::upper_bound(keys.begin(), keys.end(), time,
                              [](float t, const Vec3Key& k) { return t < k.time; });
    auto a = b - 1;
    return Vec3::Lerp(a->value, b->value, (time - a->time) / (b->time - a->time));
}

float LastTime(const std::vector<Vec3Key>& keys) {
    return keys.empty() ? 0.f : keys.back().time;
}
}  // namespace

float AnimationClip::length() const {
    float len = std::max({LastTime(position), LastTime(eulerAngles), LastTime(scale)});
    for (const auto& e : events) len = std::max(len, e.time);
    return len;
}

void AnimationClip::Sample(Transform& t, float time) const {
    if (!position.empty()) t.SetLocalPosition(Evaluate(position, time));
    if (!eulerAngles.empty()) t.SetLocalEulerAngles(Evaluate(eulerAngles, time));
    if (!scale.empty()) t.SetLocalScale(Evaluate(scale, time));
}

void AnimationClip::FireEvents(GameObject& obj, float after, float upTo) const {
    for (const auto& e : events)
        if (e.time > after && e.time <= upTo && e.action) e.action(obj);
}

}  // namespace engine
