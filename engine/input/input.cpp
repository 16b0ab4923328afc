/*
 * Turns the raw finger events of all sources into one steady list of touches per frame. BeginFrame
 * drains the sources, puts events held back earlier in front of the new ones, and runs StartFrame,
 * Apply for each event and Settle for each finger, in that order. Apply decides what happens now
 * and what waits in carried_; Settle then derives phase and deltas from the result.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/time.h"

namespace engine {

// The reference points into touches_, which BeginFrame rebuilds, so it is good for this frame
// only.
const Touch& Input::GetTouch(int index) const {
    if (index < 0 || index >= touchCount())
        throw std::invalid_argument("no touch " + std::to_string(index) + " among " +
                                    std::to_string(touchCount()));
    return touches_[index];
}

bool Input::IsPointerOverUI(int fingerId) const {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == fingerId; });
    if (it == touches_.end()) return false;
    return fingerOverUI_ && fingerOverUI_(fingerId);
}

void Input::BeginFrame() {
    double now = Time::unscaledTime();
    std::vector<FingerEvent> drained;
    for (auto& s : sources_) s->Drain(now, drained);
    // Sources are dropped after draining, so the last events of a finished one still count.
    std::erase_if(sources_, [](const auto& s) { return s->Finished(); });
    if (tap_) tap_(frame_, Time::unscaledDeltaTime(), drained);
    ++frame_;
    // Held-back events go first, or a finger's new events would overtake its older ones.
    std::vector<FingerEvent> events = std::move(carried_);
    carried_.clear();
    events.insert(events.end(), drained.begin(), drained.end());
    // Taken after the drain, because a source may add text while it is drained.
    text_ = std::move(pendingText_);
    pendingText_.clear();

    StartFrame();
    std::vector<int> deferred;  // fingers whose later events wait for the next frame, in order
    for (const auto& e : events) Apply(e, deferred);

    touches_.clear();
    for (auto& f : fingers_) {
        Settle(f, now);
        touches_.push_back(f.touch);
    }
}

void Input::StartFrame() {
    // A lifted finger stays through the frame that shows its Ended or Canceled and is removed
    // here, at the start of the next.
    std::erase_if(fingers_, [](const Finger& f) { return f.lifted; });
    for (auto& f : fingers_) {
        f.lastFramePosition = f.touch.position;
        f.began = false;
    }
}

void Input::Apply(const FingerEvent& e, std::vector<int>& deferred) {
    auto defer = [&] {
        carried_.push_back(e);
        if (std::find(deferred.begin(), deferred.end(), e.fingerId) == deferred.end())
            deferred.push_back(e.fingerId);
    };
    // Once one event of a finger waits, its later ones must wait as well. Down, Up, Down in one
    // frame takes three: the first shows Began, the second Ended, the third Began again.
    if (std::find(deferred.begin(), deferred.end(), e.fingerId) != deferred.end()) return defer();

    Finger* f = Find(e.fingerId);
    using Kind = FingerEvent::Kind;
    if (!f) {
        // Moves and lifts of a finger never pressed (or already gone) mean nothing.
        if (e.kind == Kind::Down)
            fingers_.push_back({Touch{e.fingerId, TouchPhase::Began, e.position}, {}, 0, true});
        return;
    }
    if (f->lifted) return defer();  // pressed again: a new touch from the next frame
    bool lifting = e.kind == Kind::Up || e.kind == Kind::Cancel;
    if (lifting && f->began) return defer();  // let Began be seen for one frame
    f->touch.position = e.position;           // a second Down of a held finger is a move
    f->lifted = lifting;
    f->canceled = e.kind == Kind::Cancel;
}

void Input::Settle(Finger& f, double now) {
    Touch& t = f.touch;
    if (f.began) {
        t.phase = TouchPhase::Began;
        t.deltaPosition = {};
        t.deltaTime = 0;
        f.lastChange = now;
        return;
    }
    t.deltaPosition = t.position - f.lastFramePosition;
    // Time since the last change, not since the last frame: a finger that rests for 0.5 seconds
    // and then moves reports about 0.5.
    t.deltaTime = static_cast<float>(now - f.lastChange);
    if (f.lifted)
        t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    else
        t.phase = t.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
    if (t.phase != TouchPhase::Stationary) f.lastChange = now;
}

// The pointer goes stale as soon as fingers_ grows or shrinks.
Input::Finger* Input::Find(int fingerId) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [&](const Finger& f) { return f.touch.fingerId == fingerId; });
    return it == fingers_.end() ? nullptr : &*it;
}

}  // namespace engine
