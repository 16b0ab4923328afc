/*
 * Builds the hold-to-reset bar from a dark face, a brighter fill above it and a caption, then
 * hands the fill and the caption to the script that drives them.
 */
#include "game/scenes/reset_progress_button.h"

#include "game/scenes/palette.h"
#include "game/scenes/ui_parts.h"
#include "game/setting_controls/button_remove_save.h"

namespace Scenes {

engine::GameObject& AddResetProgressButton(engine::GameObject& panel, const content::UiArt& art,
                                           engine::Vec2 position, engine::Vec2 size) {
    auto& o = Placed(panel, "Button_RemoveSave", kTop, kTop, position, size);
    Picture(o, art.button, Palette::kResetFace).raycastTarget = true;
    auto& fill = Picture(Element(o, "Fill"), art.button, Palette::kResetHeld);
    // Starts empty, so only the dark face shows until the script raises the amount.
    fill.filled = true;
    fill.fillAmount = 0;
    auto& caption = Label(Element(o, "Caption"), "Hold to reset progress", 40);
    auto& reset = o.AddComponent<Button_RemoveSave>();
    reset.fill = fill.handle<engine::Image>();
    reset.notice = caption.handle<engine::Text>();
    return o;
}

}  // namespace Scenes
