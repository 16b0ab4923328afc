#pragma once
// The "reset progress" control: a press held for three seconds of game time deletes both save
// files and asks the application to quit; a shorter press does nothing, and the next press
// starts again from 0. While the press lasts, `fill` fills up towards the reset.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"

class Button_RemoveSave : public engine::Component {
public:
    bool isHolding = false;
    float counterTime = 0;
    float intervalTime = 3;
    engine::Handle<engine::Image> fill;  // filled as far as the press has got (scene data)

    // Presses on the control reach it through the interface toolkit.
    bool HandlesPointer() const override { return true; }
    // When the pointer presses on the control.
    void OnPointerDown(const engine::PointerEvent&) override;
    // When the pointer is released.
    void OnPointerUp(const engine::PointerEvent&) override;
    // Every frame: times the press; at three seconds, resets the save (again each frame until quit).
    void Update() override;

private:
    void ShowProgress() const;
    static void RemoveSave();
};
