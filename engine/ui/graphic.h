#pragma once
// The drawn part of an interface element (base of Image and Text). A live Graphic is drawn in
// hierarchy order and, when raycastTarget is set, catches the pointer over its rect; a disabled
// one does neither. Animation clips drive its colour through Tintable.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/graphics/tintable.h"
#include "engine/math/color.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_quad.h"

namespace engine {

class GlyphSource;

// Component by component: a * b.
constexpr Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

class Graphic : public Component, public Tintable {
public:
    Graphic() { AddUiKind(kGraphic); }
    Graphic(const Graphic&) = default;

    Color color = Color::White();  // multiplies the picture or the glyphs
    bool raycastTarget = true;     // catches the pointer (false: presses pass through)

    Color tint() const override { return color; }
    void SetTint(Color c) override { color = c; }

    // Set by the Selectable that targets this graphic (normal, pressed, disabled look);
    // multiplies `color` when drawn.
    void SetStateColor(Color c) { stateColor_ = c; }
    Color stateColor() const { return stateColor_; }
    Color drawColor() const { return Multiply(color, stateColor_); }

    // Appends this graphic's quads (screen pixels, origin bottom left) for its laid-out frame.
    virtual void AppendQuads(const UiFrame& frame, GlyphSource& glyphs, std::vector<UiQuad>& out) const = 0;

    std::string DumpDetails() const override;

protected:
    // Appends `q` unless it is empty or fully transparent.
    static void Emit(std::vector<UiQuad>& out, const UiQuad& q) {
        if (q.color.a > 0 && q.screen.width > 0 && q.screen.height > 0) out.push_back(q);
    }

private:
    Color stateColor_ = Color::White();
};

// `c` as a Graphic, or null: what the interface walks ask of every component.
inline const Graphic* AsGraphic(const Component& c) {
    return c.IsUiKind(Component::kGraphic) ? static_cast<const Graphic*>(&c) : nullptr;
}
inline Graphic* AsGraphic(Component& c) {
    return c.IsUiKind(Component::kGraphic) ? static_cast<Graphic*>(&c) : nullptr;
}

}  // namespace engine
