#pragma once
// The settings window and the gear that opens it. The gear, "Button_Settings", sits in the top
// right corner of the HUD canvas; it opens the window "SettingsScreen" (a canvas of its own over
// the HUD) through the window stack, and the window's "Button_Back" goes back. On the window:
// the sound, music, vibration and notification switches, the volume slider, the shadow-quality
// button, a button that tests the vibration, the hold-to-reset "Button_RemoveSave" and the
// version label. Each control bound to a setting is named after its variable
// ("Toggle_music_enabled").
#include "content/ui_art.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace Scenes {

struct SettingsScreen {
    engine::Handle<engine::GameObject> gear;    // "Button_Settings", on the HUD canvas
    engine::Handle<engine::GameObject> window;  // "SettingsScreen", hidden until opened
};

// Builds both on `hudCanvas` (an active object with a Canvas) with the HUD's pictures, and the
// scene's window stack if no UIManager is live. The window is woken once while it is built, so
// the saved shadow quality is drawn from the first frame, not only once the player has looked
// at the settings.
SettingsScreen AddSettingsScreen(engine::GameObject& hudCanvas, const content::UiArt& art);

}  // namespace Scenes
