#pragma once
// The small builders the screens are made of: laid-out elements, pictures and labels that let
// presses through, captioned buttons on the rounded button picture, and the look the windows
// over the HUD share.
#include <string>

#include "content/ui_art.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/graphics/sprite.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Scenes {

// Anchors and pivots.
inline constexpr engine::Vec2 kTopLeft{0, 0}, kTop{0.5f, 0}, kTopRight{1, 0}, kLeft{0, 0.5f},
    kCentre{0.5f, 0.5f}, kRight{1, 0.5f}, kBottom{0.5f, 1};

// Windows dim the game behind them and stand on a panel of this colour.
inline constexpr engine::Color kWindowDim{0, 0, 0, 0.6f};
inline constexpr engine::Color kWindowPanel{0.13f, 0.18f, 0.30f, 0.97f};

// A child with a RectTransform, stretched over its parent until placed.
engine::GameObject& Element(engine::GameObject& parent, const std::string& name);
engine::RectTransform& RectOf(engine::GameObject& o);
// A fixed-size element whose `pivot` sits `position` from the parent's `anchor` point.
engine::GameObject& Placed(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                           engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size);

// Pictures and labels are for looking at: only buttons and the windows' dims take presses, so
// a drag over the rest still drives the machine.
engine::Image& Picture(engine::GameObject& o, engine::SpritePtr sprite, engine::Color color);
engine::Text& Label(engine::GameObject& o, std::string text, float size,
                    engine::HorizontalAlignment alignment = engine::HorizontalAlignment::Center);

// A button of `face` colour on the rounded button picture, with a centred label "Caption".
engine::Button& AddButton(engine::GameObject& o, const content::UiArt& art, engine::Color face,
                          const std::string& caption, float size,
                          engine::Handle<engine::Text>* captionOut = nullptr);

}  // namespace Scenes
