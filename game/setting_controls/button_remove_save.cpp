#include "game/setting_controls/button_remove_save.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "game/persistence/sql_connection.h"

void Button_RemoveSave::OnPointerDown(const engine::PointerEvent&) {
    if (HasReset()) return;
    isHolding = true;
    counterTime = 0;
    ShowProgress();
}

void Button_RemoveSave::OnDrag(const engine::PointerEvent& e) {
    // A finger that slides off has changed its mind: deleting the save then would surprise it.
    if (isHolding && !engine::FrameOf(gameObject()).world().Contains(e.referencePosition)) Cancel();
}

void Button_RemoveSave::OnPointerUp(const engine::PointerEvent&) {
    if (!HasReset()) Cancel();
}

void Button_RemoveSave::Update() {
    if (HasReset()) {
        // Unscaled: the notice must not wait on a game that stands still.
        resetFor_ += engine::Time::unscaledDeltaTime();
        if (resetFor_ >= quitDelay) engine::Application::Quit();
        return;
    }
    if (!isHolding) return;
    counterTime += engine::Time::deltaTime();
    ShowProgress();
    if (counterTime >= intervalTime) RemoveSave();
}

void Button_RemoveSave::Cancel() {
    isHolding = false;
    counterTime = 0;
    ShowProgress();
}

void Button_RemoveSave::ShowProgress() const {
    if (auto* bar = fill.get()) bar->fillAmount = std::clamp(counterTime / intervalTime, 0.f, 1.f);
}

void Button_RemoveSave::RemoveSave() {
    isHolding = false;
    resetFor_ = 0;
    // Also stops the saves still to come before the process ends (going to the background on
    // quit saves), which would otherwise write the files anew.
    Tarnwick::Utils::SQL::SQLConnection::Instance().RemoveSaveFiles();
    if (auto* line = notice.get()) line->text = kResetNotice;
}
