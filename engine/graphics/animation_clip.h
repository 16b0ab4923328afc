#pragma once
// A short animation of one object's own transform: key tracks for local position, rotation
// (Euler degrees) and scale, interpolated linearly and held at their ends, plus events that
// call back at set times (to show or hide parts of an effect at a key moment).
#include <functional>
#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

class GameObject;
class Transform;

struct Vec3Key {
    float time = 0;  // seconds from the start of the clip
    Vec3 value{};
};

struct AnimationEvent {
    float time = 0;                           // seconds from the start of the clip
    std::function<void(GameObject&)> action;  // called with the animated object
};

struct AnimationClip {
    std::string name;
    bool loop = false;                 // starts over at the end instead of holding the last pose
    std::vector<Vec3Key> position;     // local position, keys in time order; empty: untouched
    std::vector<Vec3Key> eulerAngles;  // local rotation in degrees; empty: untouched
    std::vector<Vec3Key> scale;        // local scale; empty: untouched
    std::vector<AnimationEvent> events;

    // The time of the last key or event.
    float length() const;
    // Poses `t` as the clip stands at `time` (clamped to the clip).
    void Sample(Transform& t, float time) const;
    // Calls the events whose time lies in (after, upTo].
    void FireEvents(GameObject& obj, float after, float upTo) const;
};

}  // namespace engine
