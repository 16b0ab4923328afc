#pragma once
// The stack of open windows. A window is any interface object that is shown by activating it
// and hidden by deactivating it; only the top of the stack is shown. The same window may be
// on the stack more than once. The manager neither creates nor destroys windows.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/scene.h"

namespace Tarnwick::Utils::Helpers::UI {

class UIManager : public engine::Cloneable<UIManager> {
public:
    // The manager of `scene` created most recently there, or null once it is gone (or for no
    // scene). A newer one simply wins. Each scene has its own stack of its own windows.
    static UIManager* Instance(const engine::Scene* scene) { return engine::FindInScene<UIManager>(scene); }

    // Open windows, bottom first: the back is the shown one. A window destroyed while on the
    // stack stays as an empty entry and is skipped when shown or hidden.
    std::vector<engine::Handle<engine::GameObject>> screens;
    // Raised after a window has been pushed and shown, with that window.
    engine::Event<engine::GameObject&> OnWindowOpened;

    // Once, when the component is created: an empty stack, and its scene's Instance points here.
    void Awake() override;

    // Hides the top window (it stays on the stack), then pushes `window` and shows it.
    void GoToScreen(engine::GameObject& window);
    void OpenWindow(engine::GameObject& window) { GoToScreen(window); }
    // Pops and hides the top window, then shows the one under it, if any.
    void GoBack();
    // Pops and hides every window.
    void CloseWindow();
    // True when no window is open; otherwise goes back once and tells whether none is left.
    bool CanClick();
};

}  // namespace Tarnwick::Utils::Helpers::UI
