#pragma once
// A one-line text entry. A click focuses it (while interactable); while focused it takes the
// Input system's typed text each frame: characters are appended up to characterLimit, "\b"
// deletes the last character, "\n" ends the edit. A press anywhere else ends the edit too, and
// so does disabling the field. textComponent shows the text; placeholder shows while it is empty.
#include <string>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

class InputField : public Cloneable<InputField, Selectable> {
public:
    int characterLimit = 0;  // in characters (codepoints); 0: no limit
    Handle<Text> textComponent;
    Handle<Text> placeholder;
    Event<std::string> onValueChanged;  // after every change of the text, by typing or SetText
    Event<std::string> onEndEdit;       // when a focused field loses focus

    const std::string& text() const { return text_; }
    // Cut to characterLimit; raises onValueChanged when the text changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    bool isFocused() const { return focused_; }
    void Focus();
    // Unfocuses and raises onEndEdit; nothing when not focused.
    void EndEdit();

    // Shows the state once the builder has set the parts.
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEvent& e) override;
    const char* WidgetName() const override { return "InputField"; }

private:
    bool Apply(std::string text);
    void Show();
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
