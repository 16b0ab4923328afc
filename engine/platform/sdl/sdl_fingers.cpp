/*
 * Sorts SDL events into mouse and touch, converts their positions to screen pixels and pushes
 * downs, moves and ups into the shared queue. The mouse keeps one flag and touches a list of those
 * now down; both remember the last position, so that CancelAll can end each finger where it was
 * last seen. Moves and ups pass only for a finger whose down was queued.
 */
#include "engine/platform/sdl/sdl_fingers.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kMouseFinger = 0;
}

void SdlFingers::Handle(const SDL_Event& event, const SdlWindow& window) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            HandleMouse(event, window);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleTouch(event.tfinger, window);
            break;
        default:
            break;
    }
}

void SdlFingers::HandleMouse(const SDL_Event& event, const SdlWindow& window) {
    // SDL also reports touches as a mouse; those arrive as fingers already.
    Uint32 which = event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which;
    if (which == SDL_TOUCH_MOUSEID) return;
    if (event.type == SDL_MOUSEMOTION) {
        // A mouse moving with no button held is not a finger.
        if (!mouseDown_) return;
        mousePosition_ =
            window.WindowToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        queue_->FingerMove(kMouseFinger, mousePosition_);
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT) return;
    bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // Drops a repeated press, and a release whose press was never seen or already cancelled, so
    // downs and ups stay paired.
    if (down == mouseDown_) return;
    mouseDown_ = down;
    mousePosition_ =
        window.WindowToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
    if (down)
        queue_->FingerDown(kMouseFinger, mousePosition_);
    else
        queue_->FingerUp(kMouseFinger, mousePosition_);
}

void SdlFingers::HandleTouch(const SDL_TouchFingerEvent& event, const SdlWindow& window) {
    int w = 1, h = 1;
    SDL_GetWindowSize(window.handle(), &w, &h);
    // SDL gives touches as fractions of the window: x = 0.5 in a 400-wide window is 200 in the
    // units WindowToScreen takes.
    Vec2 position = window.WindowToScreen(event.x * w, event.y * h);
    TouchFinger* known = Find(event.touchId, event.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        if (known) return;
        touches_.push_back({event.touchId, event.fingerId, FreeId(), position});
        queue_->FingerDown(touches_.back().id, position);
        return;
    }
    // This finger's down was missed or it has been cancelled, so the rest of its gesture is
    // ignored.
    if (!known) return;
    known->position = position;
    if (event.type == SDL_FINGERMOTION) {
        queue_->FingerMove(known->id, position);
        return;
    }
    queue_->FingerUp(known->id, position);
    // `known` points into the vector: its index is the distance from the start, and it must not be
    // used after the erase.
    touches_.erase(touches_.begin() + (known - touches_.data()));
}

void SdlFingers::CancelAll() {
    if (mouseDown_) queue_->FingerCancel(kMouseFinger, mousePosition_);
    mouseDown_ = false;
    for (const TouchFinger& t : touches_) queue_->FingerCancel(t.id, t.position);
    touches_.clear();
}

SdlFingers::TouchFinger* SdlFingers::Find(SDL_TouchID device, SDL_FingerID finger) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const TouchFinger& t) { return t.device == device && t.finger == finger; });
    return it == touches_.end() ? nullptr : &*it;
}

int SdlFingers::FreeId() const {
    int id = kMouseFinger + 1;
    // With 1 and 3 in use the answer is 2.
    while (std::any_of(touches_.begin(), touches_.end(), [&](const TouchFinger& t) { return t.id == id; }))
        ++id;
    return id;
}

}  // namespace engine
