// Placeholder bodies so the public headers link; replaced file by file.
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/utf8.h"

namespace engine {

void Image::AppendQuads(const UiFrame&, GlyphSource&, std::vector<UiQuad>&) const {}
void Text::SetDefaultSpriteSheet(std::vector<SpritePtr>) {}
// The result is a reference, so the empty sheet is static and outlives the call.
const std::vector<SpritePtr>& Text::DefaultSpriteSheet() {
    static const std::vector<SpritePtr> none;
    return none;
}
// Returns the member as it stands, without parsing `text` into it.
const std::vector<TextRun>& Text::runs() const {
    return runs_;
}
void Text::AppendQuads(const UiFrame&, GlyphSource&, std::vector<UiQuad>&) const {}
// Gives no runs for any input, the same result an empty text has.
std::vector<TextRun> ParseRichText(std::string_view) {
    return {};
}
std::u32string DecodeUtf8(std::string_view) {
    return {};
}
void AppendUtf8(std::string&, char32_t) {}
// Zero for every string, so a loop that shortens text while it is longer than a positive limit
// stops at once; PopUtf8 below removes nothing and could not end it.
std::size_t Utf8Length(std::string_view) {
    return 0;
}
void PopUtf8(std::string&) {}
// A default layout, without measuring any glyph.
TextLayout LayoutText(std::span<const TextRun>, const TextStyle&, Vec2, GlyphSource&,
                      std::span<const SpritePtr>) {
    return {};
}
// Null is a result callers must expect anyway, as a widget may have no graphic.
Graphic* Selectable::target() const {
    return nullptr;
}
void Selectable::OnPointerDown(const PointerEvent&) {}
void Selectable::OnPointerUp(const PointerEvent&) {}
void Selectable::OnDisable() {}
void Selectable::ApplyStateColor() {}
void Button::OnPointerClick(const PointerEvent&) {}
void Toggle::SetIsOn(bool) {}
void Toggle::SetIsOnWithoutNotify(bool) {}
void Toggle::Awake() {}
void Toggle::OnPointerClick(const PointerEvent&) {}
void Toggle::ShowGraphic() {}
void Slider::SetValue(float) {}
void Slider::SetValueWithoutNotify(float) {}
void Slider::Awake() {}
void Slider::OnPointerDown(const PointerEvent&) {}
void Slider::OnDrag(const PointerEvent&) {}
void Slider::FollowPointer(const PointerEvent&) {}
void Slider::PlaceParts() {}
void InputField::SetText(std::string) {}
void InputField::SetTextWithoutNotify(std::string) {}
void InputField::Focus() {}
void InputField::EndEdit() {}
void InputField::Awake() {}
void InputField::Update() {}
void InputField::OnDisable() {}
void InputField::OnPointerClick(const PointerEvent&) {}
// False means the text did not change, so a caller has no change to announce.
bool InputField::Apply(std::string) {
    return false;
}
void InputField::Show() {}

namespace {
// Fails when the event system is built, with the needed order in the message, instead of leaving a
// null pointer to be met in a later frame.
Input& RequireInput(Engine& engine) {
    auto* input = engine.GetSystem<Input>();
    if (!input) throw std::logic_error("add the Input system before the UiEventSystem");
    return *input;
}
}  // namespace

// RequireInput runs in the initialiser list, so without an Input system the constructor throws and
// no UiEventSystem comes into being. The press list starts empty and is held by a shared_ptr:
// whoever copies the pointer keeps the list alive.
UiEventSystem::UiEventSystem(Engine& engine)
    : engine_(engine), input_(RequireInput(engine)), presses_(std::make_shared<std::vector<Press>>()) {}
UiEventSystem::~UiEventSystem() = default;
void UiEventSystem::BeginFrame() {}
GameObject* UiEventSystem::Raycast(Vec2) const {
    return nullptr;
}
Graphic* UiEventSystem::RaycastGraphic(Vec2) const {
    return nullptr;
}
bool UiEventSystem::IsPointerOverUI(int) const {
    return false;
}
// Null for every finger, so comparing the result with an object's address never matches.
GameObject* UiEventSystem::PressedObject(int) const {
    return nullptr;
}
UiEventSystem::Press* UiEventSystem::Find(int) {
    return nullptr;
}
const UiEventSystem::Press* UiEventSystem::Find(int) const {
    return nullptr;
}
// The list is emptied although nothing is added, so a vector reused between calls does not keep
// its earlier quads.
void BuildUiDrawList(const Engine&, GlyphSource&, std::vector<UiQuad>& out) {
    out.clear();
}

}  // namespace engine
