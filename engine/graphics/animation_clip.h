#pragma once
// A short animation: key tracks for local position, rotation (Euler degrees) and scale,
// interpolated linearly and held at their ends; colour and alpha tracks applied to a Tintable
// component (an interface graphic); active-flag tracks that switch at their keys; and events
// that call back at set times (to show or hide parts of an effect at a key moment). The
// clip's own tracks pose the animated object; `tracks` pose its descendants by path.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

class GameObject;
class Transform;

struct Vec3Key {
    float time = 0;  // seconds from the start of the clip
    Vec3 value{};
};

struct ColorKey {
    float time = 0;
    Color value{};
};

struct FloatKey {
    float time = 0;
    float value = 0;
};

// Holds its value from its time until the next key; the first key's value holds before it.
struct BoolKey {
    float time = 0;
    bool value = false;
};

struct AnimationEvent {
    float time = 0;                           // seconds from the start of the clip
    std::function<void(GameObject&)> action;  // called with the animated object
};

// The tracks that pose one object. Every track is optional (empty: untouched); keys are in
// time order.
struct AnimationCurves {
    std::vector<Vec3Key> position;     // local position
    std::vector<Vec3Key> eulerAngles;  // local rotation in degrees
    std::vector<Vec3Key> scale;        // local scale
    std::vector<ColorKey> color;       // the Tintable's whole colour
    std::vector<FloatKey> alpha;       // the Tintable's alpha alone (after the colour track)
    std::vector<BoolKey> active;       // the object's active flag

    // The time of the last key of any track.
    float length() const;
    // Poses `obj` as these tracks stand at `time`.
    void Sample(GameObject& obj, float time) const;
};

// Tracks on a descendant of the animated object, named by child names from it: "Panel/Title".
struct AnimationTrack : AnimationCurves {
    std::string path;
};

struct AnimationClip : AnimationCurves {
    std::string name;
    bool loop = false;                   // starts over at the end instead of holding the last pose
    std::vector<AnimationTrack> tracks;  // descendants; a path that names no object is skipped
    std::vector<AnimationEvent> events;

    // The tracks for `path`, added when the clip has none yet.
    AnimationTrack& Track(const std::string& path);
    // The time of the last key or event.
    float length() const;
    // Poses `obj` and its tracked descendants as the clip stands at `time` (clamped to the clip).
    // An active track on `obj` itself also switches the animator on it.
    void Sample(GameObject& obj, float time) const;
    // Poses only the transform tracks of the animated object.
    void Sample(Transform& t, float time) const;
    // Calls the events whose time lies in (after, upTo].
    void FireEvents(GameObject& obj, float after, float upTo) const;
};

}  // namespace engine
