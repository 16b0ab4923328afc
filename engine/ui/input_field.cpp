/*
 * Edits one line of text from the frame's typed characters while focused. Typing and both setters
 * go through Apply, which cuts, compares and stores the text and refreshes the two Text parts, so
 * onValueChanged follows only a real change. Focus and EndEdit switch the Input system's text
 * input together with focused_.
 */
#include "engine/ui/input_field.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/utf8.h"

namespace engine {

void InputField::SetText(std::string text) {
    if (Apply(std::move(text))) onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string text) {
    Apply(std::move(text));
}

bool InputField::Apply(std::string text) {
    if (characterLimit > 0)
        while (Utf8Length(text) > static_cast<std::size_t>(characterLimit)) PopUtf8(text);
    if (text == text_) return false;
    text_ = std::move(text);
    Show();
    return true;
}

void InputField::Show() {
    if (Text* t = textComponent.get()) t->text = text_;
    if (Text* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::Focus() {
    if (focused_) return;
    focused_ = true;
    if (auto* input = engine().GetSystem<Input>()) input->SetTextInputWanted(true);
}

void InputField::EndEdit() {
    if (!focused_) return;
    // Cleared before onEndEdit runs, so a handler that disables the field or calls EndEdit again
    // does not raise it twice.
    focused_ = false;
    if (auto* input = engine().GetSystem<Input>()) input->SetTextInputWanted(false);
    onEndEdit.Invoke(text_);
}

void InputField::Start() {
    Show();
}

void InputField::Update() {
    if (!focused_) return;
    const Input* input = engine().GetSystem<Input>();
    if (!input) return;
    // Edits gather in a copy, so one frame's typing raises onValueChanged at most once: with no
    // limit, "c\b" typed after "ab" gives "ab" again and raises nothing.
    std::string edited = text_;
    bool ended = false;
    for (char32_t cp : DecodeUtf8(input->TextThisFrame())) {
        if (cp == U'\b') {
            PopUtf8(edited);
        } else if (cp == U'\n' || cp == U'\r') {
            ended = true;
            break;
        } else if (cp >= 0x20 && cp != 0x7F &&
                   (characterLimit <= 0 || Utf8Length(edited) < static_cast<std::size_t>(characterLimit))) {
            AppendUtf8(edited, cp);
        }
    }
    SetText(std::move(edited));
    if (ended) return EndEdit();
    // A press that landed anywhere else takes the focus away.
    const auto* events = engine().GetSystem<UiEventSystem>();
    // Without a UiEventSystem, every new press counts as elsewhere and ends the edit.
    for (const Touch& t : input->touches())
        if (t.phase == TouchPhase::Began && (!events || events->PressedObject(t.fingerId) != &gameObject()))
            return EndEdit();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    EndEdit();
}

void InputField::OnPointerClick(const PointerEvent& e) {
    if (IsInteractable() && e.button == PointerButton::Left) Focus();
}

}  // namespace engine
