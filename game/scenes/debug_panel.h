#pragma once
// The testing panel: a strip under the HUD's top bar, clear of the gear (top right) and the
// skip button (bottom centre), on a canvas of its own over the HUD and under its windows. One
// row adds the cash typed into its field or a fixed 1,000; the other adds the gold typed into
// its field and shows the gold balance. Built only when the game runs with --debug-panel.
#include "content/ui_art.h"

namespace engine {
class Scene;
}

namespace Scenes {

void AddDebugPanel(engine::Scene& scene, const content::UiArt& art);

}  // namespace Scenes
