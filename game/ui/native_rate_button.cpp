/*
 * The click listener holds a handle instead of a raw pointer, so it can check that the component
 * still exists.
 */
#include "game/ui/native_rate_button.h"

#include "engine/ui/button.h"

void NativeRateButton::Awake() {
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.Subscribe([self = handle<NativeRateButton>()] {
            if (auto* rate = self.get()) rate->Rate();
        });
}
