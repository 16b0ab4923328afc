#pragma once
// Typed text for the focused input field: while the Input system wants text, the system's text
// input is on (an on-screen keyboard where there is one) and SDL's text events go into Input's
// text feed, backspace as "\b" and return as "\n". Otherwise text input is off and typing
// reaches nothing.
#include <SDL.h>

namespace engine {

class Input;

class SdlTextInput {
public:
    // SDL starts with text input on; it stays off until a field wants it.
    SdlTextInput();

    // Once a frame, before the events: turns the system's text input on or off as `input`
    // wants (off without an Input system).
    void Sync(const Input* input);
    // Feeds a text or editing-key event to `input` while text input is on; true when the
    // event was one of those.
    bool Handle(const SDL_Event& event, Input* input) const;

    bool active() const { return active_; }

private:
    bool active_ = false;
};

}  // namespace engine
