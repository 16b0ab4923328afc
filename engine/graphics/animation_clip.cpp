/*
 * Poses an object and its descendants at a given time and fires timed events. A clip applies its
 * own curves first, then finds each track's object by path and applies that track's curves in the
 * same way. No playback position is kept here: the caller passes in the times and calls FireEvents
 * separately from Sample.
 */
#include "engine/graphics/animation_clip.h"

#include <algorithm>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/tintable.h"

namespace engine {

namespace {

Vec3 Mix(Vec3 a, Vec3 b, float t) {
    return Vec3::Lerp(a, b, t);
}
Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}
float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

// Needs at least one key, since both ends are read at once; the callers test for an empty track
// first.
template <class Key>
auto Evaluate(const std::vector<Key>& keys, float time) {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // With sorted keys, the end checks above ensure that this key exists, has one before it and
    // lies later than that one, so the division is not by zero. Keys of 10 at 1 s and 20 at 3 s
    // give 12.5 at 1.5 s.
    auto b =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    auto a = b - 1;
    return Mix(a->value, b->value, (time - a->time) / (b->time - a->time));
}

bool Step(const std::vector<BoolKey>& keys, float time) {
    auto b = std::upper_bound(keys.begin(), keys.end(), time,
                              [](float t, const BoolKey& k) { return t < k.time; });
    // A key takes effect exactly at its time: with keys at 0 and 2 s, time 2 gives the second
    // key's value.
    return b == keys.begin() ? keys.front().value : (b - 1)->value;
}

template <class Key>
float LastTime(const std::vector<Key>& keys) {
    return keys.empty() ? 0.f : keys.back().time;
}

Tintable* FindTintable(const GameObject& obj) {
    for (const auto& c : obj.components())
        if (auto* t = dynamic_cast<Tintable*>(c.get()); t && !c->IsDestroyed()) return t;
    return nullptr;
}

// Takes one child name per round: "Panel/Title" finds Panel, then Title under it. An empty path
// gives the root itself, and a name that is not found ends the walk with null.
GameObject* FindPath(GameObject& root, std::string_view path) {
    GameObject* o = &root;
    while (o && !path.empty()) {
        const auto slash = path.find('/');
        o = o->Find(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return o;
}

}  // namespace

float AnimationCurves::length() const {
    return std::max({LastTime(position), LastTime(eulerAngles), LastTime(scale), LastTime(color),
                     LastTime(alpha), LastTime(active)});
}

void AnimationCurves::Sample(GameObject& obj, float time) const {
    Transform& t = obj.transform();
    if (!position.empty()) t.SetLocalPosition(Evaluate(position, time));
    if (!eulerAngles.empty()) t.SetLocalEulerAngles(Evaluate(eulerAngles, time));
    if (!scale.empty()) t.SetLocalScale(Evaluate(scale, time));
    if (!color.empty() || !alpha.empty()) {
        if (Tintable* tint = FindTintable(obj)) {
            // Without a colour track the present tint is the base, so an alpha track alone leaves
            // the colour as it was.
            Color c = color.empty() ? tint->tint() : Evaluate(color, time);
            if (!alpha.empty()) c.a = Evaluate(alpha, time);
            tint->SetTint(c);
        }
    }
    // Last: switching the object off runs its hooks, which may read the pose set above.
    if (!active.empty()) obj.SetActive(Step(active, time));
}

// The reference points into `tracks`, so adding another track may invalidate it.
AnimationTrack& AnimationClip::Track(const std::string& path) {
    for (auto& t : tracks)
        if (t.path == path) return t;
    tracks.push_back({});
    tracks.back().path = path;
    return tracks.back();
}

float AnimationClip::length() const {
    float len = AnimationCurves::length();
    for (const auto& t : tracks) len = std::max(len, t.length());
    // Events count too, so one set after the last key still falls within the clip.
    for (const auto& e : events) len = std::max(len, e.time);
    return len;
}

void AnimationClip::Sample(GameObject& obj, float time) const {
    AnimationCurves::Sample(obj, time);
    for (const auto& track : tracks)
        if (GameObject* target = FindPath(obj, track.path)) track.Sample(*target, time);
}

void AnimationClip::Sample(Transform& t, float time) const {
    if (!position.empty()) t.SetLocalPosition(Evaluate(position, time));
    if (!eulerAngles.empty()) t.SetLocalEulerAngles(Evaluate(eulerAngles, time));
    if (!scale.empty()) t.SetLocalScale(Evaluate(scale, time));
}

void AnimationClip::FireEvents(GameObject& obj, float after, float upTo) const {
    // Open at the start and closed at the end, so successive spans (0, 0.5] and (0.5, 1] fire an
    // event at 0.5 once. An event at 0 fires only when `after` is negative.
    for (const auto& e : events)
        if (e.time > after && e.time <= upTo && e.action) e.action(obj);
}

}  // namespace engine
