/*
 * Remembers whether a field wants text and claims text and editing keys either way, so they are
 * fed to Input or dropped, but not offered to other handlers.
 */
#include "engine/platform/sdl/sdl_text_input.h"

#include "engine/input/input.h"

namespace engine {

SdlTextInput::SdlTextInput() {
    SDL_StopTextInput();
}

void SdlTextInput::Sync(const Input* input) {
    const bool wanted = input && input->textInputWanted();
    // Sync runs every frame, so SDL is called only when the wish changes.
    if (wanted == active_) return;
    active_ = wanted;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool SdlTextInput::Handle(const SDL_Event& event, Input* input) const {
    if (event.type == SDL_TEXTINPUT) {
        if (active_ && input) input->AddText(event.text.text);
        return true;
    }
    if (event.type != SDL_KEYDOWN) return false;
    switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE:
            // Held down, it keeps deleting.
            if (active_ && input) input->AddText("\b");
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // Unlike backspace, a held return key counts once.
            if (active_ && input && !event.key.repeat) input->AddText("\n");
            return true;
        default:
            return false;
    }
}

}  // namespace engine
