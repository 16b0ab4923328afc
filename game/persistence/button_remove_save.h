#pragma once
// A control that deletes both save files after a press held for three seconds, then asks the
// application to quit. No scene has one yet, and nothing sends pointer notifications yet.
#include "engine/core/component.h"

class Button_RemoveSave : public engine::Component {
public:
    bool isHolding = false;
    float counterTime = 0;
    float intervalTime = 3;

    // Presses on the control reach it through the interface toolkit.
    bool HandlesPointer() const override { return true; }
    // When the pointer presses on the control.
    void OnPointerDown(const engine::PointerEvent&) override;
    // When the pointer is released.
    void OnPointerUp(const engine::PointerEvent&) override;
    // Every frame: times the press; at three seconds, resets the save (again each frame until quit).
    void Update() override;

private:
    void RemoveSave();
};
