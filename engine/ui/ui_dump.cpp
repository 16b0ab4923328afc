// The interface's part of the scene dump: one description per interface object, given by the
// first interface component on it, e.g.
//   ui=Button rect=(275, 1120, 200, 90) visible interactable text="Next Stage"
//   ui=Image rect=(38, 120, 388, 48) visible fill=0.420
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tree.h"

namespace engine {

namespace {

// The casts match derived types too, so a Text passes as a Graphic and a Slider as a Selectable.
// These four types are the ones whose DumpDetails is defined below, and the two lists must stay in
// step.
bool IsUiComponent(const Component& c) {
    return dynamic_cast<const RectTransform*>(&c) || dynamic_cast<const Canvas*>(&c) ||
           dynamic_cast<const Graphic*>(&c) || dynamic_cast<const Selectable*>(&c);
}

// DumpDetails can run for several components of one object. Only the first live interface
// component gets true here, so the object is described once.
bool DescribesItsObject(const Component& self) {
    for (const auto& c : self.gameObject().components())
        if (!c->IsDestroyed() && IsUiComponent(*c)) return c.get() == &self;
    return false;
}

// Searches depth first, the object itself before its children. Inactive children are searched too,
// so a hidden label is still reported.
const Text* FirstText(const GameObject& o) {
    if (const Text* t = o.GetComponent<Text>()) return t;
    for (const auto& child : o.children())
        if (!child->IsDestroyed())
            if (const Text* t = FirstText(*child)) return t;
    return nullptr;
}

// A newline becomes a backslash and an n, which keeps the description on one line. Backslashes are
// doubled so that such a pair typed in the text stays distinct from a real newline.
std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + '"';
}

// Only the nearest canvas is checked, and neither alpha nor position counts. An object without a
// graphic is visible when its hierarchy and canvas are active.
bool Visible(const GameObject& o) {
    const Canvas* canvas = ui_tree::CanvasOf(o);
    if (!o.activeInHierarchy() || !canvas || !canvas->isActiveAndEnabled()) return false;
    const Graphic* g = o.GetComponent<Graphic>();
    return !g || g->enabled();
}

std::string Describe(const GameObject& o) {
    const Selectable* widget = o.GetComponent<Selectable>();
    const Text* text = o.GetComponent<Text>();
    // The order decides: an object with both a widget and an Image is reported under the widget's
    // name.
    const char* type = widget                      ? widget->WidgetName()
                       : text                      ? "Text"
                       : o.GetComponent<Image>()   ? "Image"
                       : o.GetComponent<Graphic>() ? "Graphic"
                       : ui_tree::IsCanvasRoot(o)  ? "Canvas"
                                                   : "Rect";
    // A canvas root takes the root frame, the same one that drawing and hit testing start from.
    const Rect r = ui_tree::IsCanvasRoot(o) ? Canvas::RootFrame().rect : FrameOf(o).world();
    // Rounds to whole units, so 274.6 prints as 275.
    auto n = [](float v) { return std::to_string(std::lround(v)); };
    std::string line = std::string(" ui=") + type + " rect=(" + n(r.x) + ", " + n(r.y) + ", " + n(r.width) +
                       ", " + n(r.height) + ")" + (Visible(o) ? " visible" : " hidden");
    if (widget) line += widget->interactable ? " interactable" : " not-interactable";
    // A progress bar shows how far it is filled: the stage's cleanliness, read by tests.
    if (const Image* image = o.GetComponent<Image>(); image && image->filled) {
        char fill[32];
        std::snprintf(fill, sizeof fill, " fill=%.3f", image->fillAmount);
        line += fill;
    }
    // A widget shows the text on it or on its first label below it; a field its entered text.
    if (const auto* field = dynamic_cast<const InputField*>(widget)) {
        line += " text=" + Quoted(field->text());
    } else if (const Text* shown = text ? text : widget ? FirstText(o) : nullptr) {
        line += " text=" + Quoted(shown->text);
    }
    return line;
}

// Gives an empty string for a component that leaves the description to an earlier one.
std::string Details(const Component& c) {
    return DescribesItsObject(c) ? Describe(c.gameObject()) : std::string{};
}

}  // namespace

std::string RectTransform::DumpDetails() const {
    return Details(*this);
}
std::string Canvas::DumpDetails() const {
    return Details(*this);
}
std::string Graphic::DumpDetails() const {
    return Details(*this);
}
std::string Selectable::DumpDetails() const {
    return Details(*this);
}

}  // namespace engine
