#include "game/autoplay/autoplay_hand.h"

#include "engine/core/application.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/reference_space.h"
#include "game/gameplay/player_controller.h"

namespace autoplay {

namespace {
constexpr int kFinger = 0;
constexpr float kEdge = 40;  // pixels from the screen's edge at which the finger re-grips

bool OnScreen(engine::Vec2 p) {
    return p.x > kEdge && p.y > kEdge && p.x < engine::Application::ScreenWidth() - kEdge &&
           p.y < engine::Application::ScreenHeight() - kEdge;
}
}  // namespace

void Hand::Push(const PlayerController& controller, engine::Vec2 floorMove) {
    if (!down_) {
        // A touch shows no movement in the frame it begins.
        position_ = {engine::Application::ScreenWidth() * 0.5f, engine::Application::ScreenHeight() * 0.5f};
        fingers_->FingerDown(kFinger, position_);
        down_ = true;
        return;
    }
    // The control moves z by −dx × gain and x by +dy × gain (see PlayerController::Move).
    const float gainZ = controller.moveSpeed * controller.ScaleX * controller.ScaleXInternal;
    const float gainX = controller.moveSpeed * controller.ScaleY * controller.ScaleYInternal;
    const engine::Vec2 next = position_ + engine::Vec2(-floorMove.y / gainZ, floorMove.x / gainX);
    if (!OnScreen(next)) return Lift();
    position_ = next;
    fingers_->FingerMove(kFinger, position_);
}

void Hand::Touch(engine::Vec2 screen) {
    if (down_) return;
    position_ = screen;
    fingers_->FingerDown(kFinger, position_);
    down_ = true;
}

void Hand::Tap(const engine::GameObject& element) {
    const engine::Rect r = engine::ReferenceRectToScreen(engine::FrameOf(element).world());
    Touch({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
}

void Hand::Lift() {
    if (!down_) return;
    fingers_->FingerUp(kFinger, position_);
    down_ = false;
}

}  // namespace autoplay
