/*
 * Polls the touch count rather than listening for clicks; without an input system the object stays
 * shown.
 */
#include "game/ui/hide_if_clicked.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"

void HideIfClicked::Update() {
    const auto* input = engine().GetSystem<engine::Input>();
    if (input && input->touchCount() > 0) gameObject().SetActive(false);
}
