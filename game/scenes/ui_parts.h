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

namespace engine {
class Scene;
}

namespace Scenes {

// Anchors and pivots.
inline constexpr engine::Vec2 kTopLeft{0, 0}, kTop{0.5f, 0}, kTopRight{1, 0}, kLeft{0, 0.5f},
    kCentre{0.5f, 0.5f}, kRight{1, 0.5f}, kBottomLeft{0, 1}, kBottom{0.5f, 1};

// Windows' canvases draw over the HUD and under the completion popup (their colours: palette.h).
inline constexpr int kWindowSortOrder = 5;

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

// An orange "Back" button `name` at the bottom of a window's panel: it goes back through the
// window stack, closing the window.
engine::GameObject& AddBackButton(engine::GameObject& panel, const content::UiArt& art,
                                  const std::string& name);
// The scene's window stack: the live UIManager, or a new one on an object of its own in `scene`.
void EnsureWindowStack(engine::Scene& scene);

}  // namespace Scenes
