/*
 * Builds a two-row panel for adding cash and gold by hand. Each row makes its input field first,
 * because the adder component on the button beside it is given that field's handle. The cash row
 * ends in a button with a fixed amount, the gold row in a balance label. Both rows hang from one
 * canvas, which is switched on only after they are wired.
 */
#include "game/scenes/debug_panel.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "game/economy/button_add_cash.h"
#include "game/economy/button_add_gems.h"
#include "game/economy/gold_label.h"
#include "game/economy/text_mechanic.h"
#include "game/scenes/palette.h"
#include "game/scenes/ui_parts.h"

namespace Scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr int kSortOrder = 1;     // over the HUD, under the settings window and the popup
constexpr float kPanelTop = 204;  // just under the HUD's top bar
constexpr Vec2 kPanelSize{750, 128};
constexpr float kRowHeight = 52;
// Rows span 8 to 60 and 68 to 120, which leaves 8 above, between and below in the panel's height
// of 128. A taller row needs a new second row position and panel size.
constexpr float kFirstRow = 8, kSecondRow = 68;
// Across the panel's 750: field 20 to 270, button 285 to 495, third slot 510 to 730, with gaps of
// 15 and margins of 20. Change a position together with its width.
constexpr float kFieldX = 20, kButtonX = 285, kThirdX = 510;
constexpr Vec2 kFieldSize{250, kRowHeight}, kButtonSize{210, kRowHeight}, kThirdSize{220, kRowHeight};
constexpr float kTextSize = 30;
constexpr int kFieldLimit = 10;     // characters: as many as the field shows
constexpr float kFixedCash = 1000;  // the fixed button's amount

GameObject& Slot(GameObject& panel, const std::string& name, float x, float row, Vec2 size) {
    return Placed(panel, name, kTopLeft, kTopLeft, {x, row}, size);
}

engine::Handle<engine::InputField> AddField(GameObject& panel, const content::UiArt& art,
                                            const std::string& name, float row, const std::string& hint) {
    auto& o = Slot(panel, name, kFieldX, row, kFieldSize);
    Picture(o, art.button, Palette::kDebugWell).raycastTarget = true;
    auto& typed = Element(o, "Text");
    RectOf(typed).Stretch(22, 0, 22, 0);
    auto& text = Label(typed, "", kTextSize, engine::HorizontalAlignment::Left);
    // A child of the typed text's element, so the hint gets the same 22 inset and lines up with
    // what is typed.
    auto& placeholder =
        Label(Element(typed, "Placeholder"), hint, kTextSize, engine::HorizontalAlignment::Left);
    placeholder.color = Palette::kPlaceholder;
    auto& field = o.AddComponent<engine::InputField>();
    field.characterLimit = kFieldLimit;
    field.textComponent = text.handle<engine::Text>();
    field.placeholder = placeholder.handle<engine::Text>();
    return field.handle<engine::InputField>();
}

// Returns the new component so that the caller can set the one member it needs: a field handle or
// a fixed amount.
template <class Adder>
Adder& AddAdder(GameObject& panel, const content::UiArt& art, const std::string& name, float x, float row,
                Vec2 size, Color face, const std::string& caption) {
    auto& o = Slot(panel, name, x, row, size);
    AddButton(o, art, face, caption, kTextSize);
    return o.AddComponent<Adder>();
}

void AddCashRow(GameObject& panel, const content::UiArt& art) {
    const auto field = AddField(panel, art, "InputField_Cash", kFirstRow, "cash");
    AddAdder<Button_AddCash>(panel, art, "Button_AddCash", kButtonX, kFirstRow, kButtonSize, Palette::kGoFace,
                             "Add cash")
        .InputField = field;
    // Caption and amount come from the same constant, so they cannot drift apart. No input field
    // is connected to this button.
    AddAdder<Button_AddCash>(panel, art, "Button_AddCashFixed", kThirdX, kFirstRow, kThirdSize,
                             Palette::kGoFace,
                             std::string("+").append(TextMechanic::FormatText(kFixedCash, true, 0)))
        .Cash = kFixedCash;
}

// Object and component names say gems, while the texts on screen say gold.
void AddGoldRow(GameObject& panel, const content::UiArt& art) {
    const auto field = AddField(panel, art, "InputField_Gems", kSecondRow, "gold");
    AddAdder<Button_AddGems>(panel, art, "Button_AddGems", kButtonX, kSecondRow, kButtonSize,
                             Palette::kGoldFace, "Add gold")
        .InputField = field;
    auto& balance = Slot(panel, "GoldBalance", kThirdX, kSecondRow, kThirdSize);
    Label(balance, "Gold", kTextSize);
    balance.AddComponent<Tarnwick::Utils::Player::GoldLabel>();
}

}  // namespace

void AddDebugPanel(engine::Scene& scene, const content::UiArt& art) {
    auto& canvas = scene.CreateObject("DebugPanel");
    // Built switched off, so the components wake up with their fields set.
    canvas.SetActive(false);
    canvas.AddComponent<engine::Canvas>().sortOrder = kSortOrder;
    auto& panel = Placed(canvas, "Panel", kTop, kTop, {0, kPanelTop}, kPanelSize);
    // A tap that misses a button by a little lands on the panel, not on the carpet.
    Picture(panel, nullptr, Palette::kDebugPanel).raycastTarget = true;
    AddCashRow(panel, art);
    AddGoldRow(panel, art);
    canvas.SetActive(true);
}

}  // namespace Scenes
