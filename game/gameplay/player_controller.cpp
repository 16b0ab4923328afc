/*
 * Turns a one-finger drag into steps of the carrier. Control runs each frame from Update through
 * the interface test to MobileControll, which rescales the finger movement to the frame, and on to
 * Move, which turns the carrier and applies the step if it lands inside the rectangle. No target
 * is kept between frames, so the carrier stops when the finger rests. The screen scales from Awake
 * multiply every step.
 */
#include "game/gameplay/player_controller.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/config/settings.h"
#include "game/config/settings_keys.h"
#include "game/gameplay/game_layers.h"
#include "game/gameplay/look_rotation.h"

namespace {

namespace Keys = Tarnwick::Utils::Config::Keys;

// Straight towards the target, never past it; a non-finite target gives a non-finite step,
// which the bounds test then refuses.
engine::Vec3 MoveTowards(engine::Vec3 current, engine::Vec3 target, float maxDistanceDelta) {
    const engine::Vec3 to = target - current;
    const float sqDist = to.SqrLength();
    // The zero test keeps the division below from a zero length, even when the allowed distance is
    // negative.
    if (sqDist == 0 || (maxDistanceDelta >= 0 && sqDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + to / std::sqrt(sqDist) * maxDistanceDelta;
}

bool RollerStage() {
    return Tarnwick::Utils::Config::Settings::Instance().getBool(Keys::kStage3Blk);
}

// Text that does not parse leaves the value as it was.
void ParseInto(const std::string& text, float& value) {
    char* end = nullptr;
    const float parsed = std::strtof(text.c_str(), &end);
    // Both tests are needed: "1.5x" stops short of the end, while an empty text ends where it
    // starts and would store 0.
    if (!text.empty() && end == text.c_str() + text.size()) value = parsed;
}

}  // namespace

void PlayerController::Awake() {
    const int width = engine::Application::ScreenWidth(), height = engine::Application::ScreenHeight();
    // A screen 1500 pixels wide gives 0.5, so a 20 pixel drag counts as 10.
    ScaleXInternal = kReferenceWidth / static_cast<float>(width);
    ScaleYInternal = kReferenceHeight / static_cast<float>(height);
    ClickableMask = static_cast<std::int32_t>(engine::Layers::Bit(GameLayers::kDirtyObject));
    screen_widthheight = width + height;
}

void PlayerController::Update() {
    if (!IsPointerOverUIObject()) MobileControll();
}

bool PlayerController::IsPointerOverUIObject() const {
    const auto* input = engine().GetSystem<engine::Input>();
    if (!input || input->touchCount() == 0) return false;
    // The pointer follows the first touch.
    return input->IsPointerOverUI(input->GetTouch(0).fingerId);
}

void PlayerController::MobileControll() {
    const auto* input = engine().GetSystem<engine::Input>();
    if (!input || input->touchCount() != 1) return;
    time_from_start += engine::Time::fixedDeltaTime();
    const engine::Touch& touch = input->GetTouch(0);
    if (touch.phase != engine::TouchPhase::Moved) return;
    const engine::Vec2 d = touch.deltaPosition;
    distance += std::abs(d.x) + std::abs(d.y);
    delta = {-d.x, -d.y, 0};
    // The touch may cover another time span than the frame: 8 pixels over 0.02 s count as 4 in a
    // 0.01 s frame.
    Move(d * -1.f * (engine::Time::deltaTime() / touch.deltaTime));
}

void PlayerController::Move(engine::Vec2 move) {
    engine::GameObject* carrier = ObjectToMove.get();
    if (!carrier) return;
    engine::Transform& t = carrier->transform();
    const engine::Vec3 p = t.position();
    const bool roller = RollerStage();
    if (roller) {
        // Positive move.y lowers x; with the rest dropped the target equals the position and the
        // carrier stands still.
        if (move.y < 0) move.y = 0;
        move.x = 0;
    }
    const engine::Vec3 target{p.x - move.y * moveSpeed * ScaleY * ScaleYInternal, p.y,
                              p.z + move.x * moveSpeed * ScaleX * ScaleXInternal};
    // Turning comes before the bounds test, so a carrier held at the edge still turns.
    if (!roller)
        if (auto facing = Gameplay::LookRotation(target - p)) t.SetRotation(*facing);
    const engine::Vec3 q = MoveTowards(t.position(), target, engine::Time::deltaTime() * SecondSpeed);
    // With a.x = 5 and a width of -10, x may run from -5 to 5. A step outside is dropped whole,
    // not clamped to the edge.
    const bool inside = a.x + a.width <= q.x && q.x <= a.x && a.y <= q.z && q.z <= a.y + a.height;
    if (inside) t.SetPosition(q);
}

void PlayerController::ActionX() {
    ParseInto(InfoX, ScaleX);
}

void PlayerController::ActionY() {
    ParseInto(InfoY, ScaleY);
}
