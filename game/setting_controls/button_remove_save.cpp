#include "game/setting_controls/button_remove_save.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "game/persistence/sql_connection.h"

void Button_RemoveSave::OnPointerDown(const engine::PointerEvent&) {
    isHolding = true;
    counterTime = 0;
    ShowProgress();
}

void Button_RemoveSave::OnPointerUp(const engine::PointerEvent&) {
    isHolding = false;
    counterTime = 0;
    ShowProgress();
}

void Button_RemoveSave::Update() {
    if (!isHolding) return;
    counterTime += engine::Time::deltaTime();
    ShowProgress();
    if (counterTime >= intervalTime) RemoveSave();
}

void Button_RemoveSave::ShowProgress() const {
    if (auto* bar = fill.get()) bar->fillAmount = std::clamp(counterTime / intervalTime, 0.f, 1.f);
}

void Button_RemoveSave::RemoveSave() {
    // Also stops the saves still to come before the process ends (going to the background on
    // quit saves), which would otherwise write the files anew.
    Tarnwick::Utils::SQL::SQLConnection::Instance().RemoveSaveFiles();
    engine::Application::Quit();
}
