#include "game/scenes/reset_progress_button.h"

#include "game/scenes/ui_parts.h"
#include "game/setting_controls/button_remove_save.h"

namespace Scenes {

namespace {
constexpr engine::Color kFace{0.55f, 0.16f, 0.18f, 1};
constexpr engine::Color kHeld{0.95f, 0.30f, 0.26f, 1};
}  // namespace

engine::GameObject& AddResetProgressButton(engine::GameObject& panel, const content::UiArt& art,
                                           engine::Vec2 position, engine::Vec2 size) {
    auto& o = Placed(panel, "Button_RemoveSave", kTop, kTop, position, size);
    Picture(o, art.button, kFace).raycastTarget = true;
    auto& fill = Picture(Element(o, "Fill"), art.button, kHeld);
    fill.filled = true;
    fill.fillAmount = 0;
    auto& caption = Label(Element(o, "Caption"), "Hold to reset progress", 40);
    auto& reset = o.AddComponent<Button_RemoveSave>();
    reset.fill = fill.handle<engine::Image>();
    reset.notice = caption.handle<engine::Text>();
    return o;
}

}  // namespace Scenes
