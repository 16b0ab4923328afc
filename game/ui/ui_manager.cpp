/*
 * Keeps the open windows as a stack of handles, where opening pushes and going back pops, each
 * hiding the old top before the new one is shown.
 */
#include "game/ui/ui_manager.h"

namespace Tarnwick::Utils::Helpers::UI {
namespace {

void Show(const engine::Handle<engine::GameObject>& window, bool shown) {
    if (engine::GameObject* w = window.get()) w->SetActive(shown);
}

}  // namespace

void UIManager::Awake() {
    screens.clear();
    gameObject().scene()->registry().Set(*this);
}

void UIManager::GoToScreen(engine::GameObject& window) {
    if (!screens.empty()) Show(screens.back(), false);
    screens.push_back(window.handle());
    window.SetActive(true);
    if (OnWindowOpened.HasSubscribers()) OnWindowOpened.Invoke(window);
}

void UIManager::GoBack() {
    if (screens.empty()) return;
    // Copied, because pop_back destroys the element the handle is read from.
    const auto top = screens.back();
    screens.pop_back();
    Show(top, false);
    if (!screens.empty()) Show(screens.back(), true);
}

void UIManager::CloseWindow() {
    while (!screens.empty()) {
        const auto top = screens.back();
        screens.pop_back();
        Show(top, false);
    }
}

bool UIManager::CanClick() {
    if (screens.empty()) return true;
    GoBack();
    // With two windows open this closes one and returns false; with one it returns true.
    return screens.empty();
}

}  // namespace Tarnwick::Utils::Helpers::UI
