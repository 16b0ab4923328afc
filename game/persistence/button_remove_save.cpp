/*
 * Press and release set and clear a flag and zero a shared timer, which Update advances only while
 * the flag is set, so separate short presses never add up to a removal.
 */
#include "game/persistence/button_remove_save.h"

#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "game/persistence/sql_connection.h"

void Button_RemoveSave::OnPointerDown(const engine::PointerEvent&) {
    isHolding = true;
    counterTime = 0;
}

void Button_RemoveSave::OnPointerUp(const engine::PointerEvent&) {
    isHolding = false;
    counterTime = 0;
}

void Button_RemoveSave::Update() {
    if (!isHolding) return;
    counterTime += engine::Time::deltaTime();
    // With intervalTime 3 and frames of 0.5, the sixth held frame gets here.
    if (counterTime >= intervalTime) RemoveSave();
}

void Button_RemoveSave::RemoveSave() {
    // Closed before the removal, since on POSIX an open connection would keep using the unlinked
    // file.
    Tarnwick::Utils::SQL::SQLConnection::Instance().CloseConnection();
    const std::filesystem::path folder = engine::Application::PersistentDataPath();
    std::error_code ignored;  // files already gone are no error
    // This overload does not throw on a failed removal, so the second file and Quit still get
    // their turn.
    std::filesystem::remove(folder / "data.sqlite", ignored);
    std::filesystem::remove(folder / "data.sqlite.bak", ignored);
    engine::Application::Quit();
}
