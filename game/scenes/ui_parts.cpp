/*
 * Builds UI elements in layers: a bare child with a RectTransform is placed, then given a picture,
 * a label or a whole button. Buttons reuse the picture and label builders and turn presses back on
 * for their face. The back button and the window stack meet only at click time, through the
 * scene's UIManager.
 */
#include "game/scenes/ui_parts.h"

#include <utility>

#include "engine/core/scene.h"
#include "game/scenes/palette.h"
#include "game/ui/ui_manager.h"

namespace Scenes {

engine::GameObject& Element(engine::GameObject& parent, const std::string& name) {
    auto& o = parent.CreateChild(name);
    o.AddComponent<engine::RectTransform>();
    return o;
}

engine::RectTransform& RectOf(engine::GameObject& o) {
    // Dereferenced unchecked: `o` must carry a RectTransform, as everything made by Element does.
    return *o.GetComponent<engine::RectTransform>();
}

engine::GameObject& Placed(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                           engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size) {
    auto& o = Element(parent, name);
    RectOf(o).Place(anchor, pivot, position, size);
    return o;
}

engine::Image& Picture(engine::GameObject& o, engine::SpritePtr sprite, engine::Color color) {
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    image.raycastTarget = false;
    return image;
}

engine::Text& Label(engine::GameObject& o, std::string text, float size,
                    engine::HorizontalAlignment alignment) {
    auto& label = o.AddComponent<engine::Text>(std::move(text));
    label.fontSize = size;
    label.alignment = alignment;
    label.verticalAlignment = engine::VerticalAlignment::Middle;
    label.raycastTarget = false;
    return label;
}

engine::Button& AddButton(engine::GameObject& o, const content::UiArt& art, engine::Color face,
                          const std::string& caption, float size, engine::Handle<engine::Text>* captionOut) {
    // Picture switches raycasts off, so the face needs them back on to be clickable; the caption
    // keeps them off and lets presses through to the face.
    Picture(o, art.button, face).raycastTarget = true;
    auto& button = o.AddComponent<engine::Button>();
    auto& text = Label(Element(o, "Caption"), caption, size);
    if (captionOut) *captionOut = text.handle<engine::Text>();
    return button;
}

engine::GameObject& AddBackButton(engine::GameObject& panel, const content::UiArt& art,
                                  const std::string& name) {
    auto& o = Placed(panel, name, kBottom, kBottom, {0, -40}, {320, 110});
    AddButton(o, art, Palette::kLeaveFace, "Back", 48).onClick.Subscribe([button = o.handle()] {
        using Tarnwick::Utils::Helpers::UI::UIManager;
        // The manager is looked up at each click, so a panel may be built before its scene has a
        // window stack; without one, or with the button gone, the click does nothing.
        if (auto* stack = button ? UIManager::Instance(button->scene()) : nullptr) stack->GoBack();
    });
    return o;
}

void EnsureWindowStack(engine::Scene& scene) {
    using Tarnwick::Utils::Helpers::UI::UIManager;
    if (!UIManager::Instance(&scene)) scene.CreateObject("UIManager").AddComponent<UIManager>();
}

}  // namespace Scenes
