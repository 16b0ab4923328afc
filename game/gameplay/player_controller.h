#pragma once
// Moves the cleaning machine's carrier with one finger: each frame's finger movement becomes a
// target beside the carrier, which turns to it and moves towards it at a bounded speed, unless
// the step would leave the bounds rectangle. During the roller stage it only travels towards -x.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reference_screen.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

class PlayerController : public engine::Cloneable<PlayerController> {
public:
    // The screen the gains were tuned on; other screens scale finger movement to match it.
    static constexpr float kReferenceWidth = engine::kReferenceScreenWidth;
    static constexpr float kReferenceHeight = engine::kReferenceScreenHeight;

    float moveSpeed = 0;                              // gain from finger movement to target offset
    float zoomSpeed = 0;                              // not read
    float ScaleX = 1;                                 // extra gain on the forward (z) axis
    float ScaleY = 1;                                 // extra gain on the right (x) axis
    engine::Handle<engine::GameObject> ObjectToMove;  // the carrier of the cleaning machine
    // Carrier bounds: x from a.x + a.width (the width is negative) to a.x, z from a.y to a.y + a.height.
    engine::Rect a;
    float SecondSpeed = 0;                            // top speed of the carrier, units per second
    engine::Vec3 lastPos;                             // not read
    std::int32_t ClickableMask = 0;                   // layer mask of "DirtyObject"; not read
    std::int32_t screen_widthheight = 0;              // screen width + height in pixels; not read
    std::string InfoX;                                // text that ActionX parses into ScaleX
    std::string InfoY;                                // text that ActionY parses into ScaleY
    float ScaleXInternal = 1;                         // reference width / screen width
    float ScaleYInternal = 1;                         // reference height / screen height
    engine::Vec3 delta;                               // the last finger movement, negated; not read
    engine::Handle<engine::GameObject> position_ray;  // not read
    float magnitude = 0;                              // not read
    float distance = 0;                               // running sum of |dx| + |dy|; not read
    float time_from_start = 0;  // physics step length summed per one-finger frame; not read
    bool clicked = false;       // not read
    engine::Vec3 pos;           // not read

    // Once, when created: the screen scales and the layer mask.
    void Awake() override;
    // Every frame: the touch step, unless the pointer is over the interface.
    void Update() override;

    bool IsPointerOverUIObject() const;
    void MobileControll();
    void Move(engine::Vec2 move);
    void ActionX();
    void ActionY();
};
