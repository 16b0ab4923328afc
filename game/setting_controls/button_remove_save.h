#pragma once
// The "reset progress" control: a press held for three seconds of game time deletes both save
// files, says so on its `notice` line and, a moment later, asks the application to quit. A
// shorter press does nothing, and so does one whose finger slides off the control: either way
// the next press starts again from 0. While the press lasts, `fill` fills up towards the reset.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class Button_RemoveSave : public engine::Component {
public:
    static constexpr const char* kResetNotice = "Progress reset. Closing...";

    bool isHolding = false;
    float counterTime = 0;
    float intervalTime = 3;
    float quitDelay = 1.5f;               // seconds the notice stands before the game quits
    engine::Handle<engine::Image> fill;   // filled as far as the press has got (scene data)
    engine::Handle<engine::Text> notice;  // told kResetNotice once the save is gone (scene data)

    // Presses on the control reach it through the interface toolkit.
    bool HandlesPointer() const override { return true; }
    // When the pointer presses on the control.
    void OnPointerDown(const engine::PointerEvent&) override;
    // Every frame the pressing finger moves: off the control's rect, the hold is cancelled.
    void OnDrag(const engine::PointerEvent& e) override;
    // When the pointer is released (or the touch cancelled).
    void OnPointerUp(const engine::PointerEvent&) override;
    // Every frame: times the press; at three seconds, resets the save and shows the notice;
    // quitDelay later, quits.
    void Update() override;

    bool HasReset() const { return resetFor_ >= 0; }

private:
    void Cancel();
    void ShowProgress() const;
    void RemoveSave();

    float resetFor_ = -1;  // seconds since the reset; below 0 before it
};
