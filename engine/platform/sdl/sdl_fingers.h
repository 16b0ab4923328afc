#pragma once
// Turns SDL's mouse and touch events into engine fingers: the left mouse button is finger 0,
// each touch-screen finger gets the lowest free id from 1 while it is down. Positions are
// engine screen pixels (origin bottom left of the game's viewport).
#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/input/finger_queue.h"
#include "engine/platform/sdl/sdl_window.h"

namespace engine {

class SdlFingers {
public:
    explicit SdlFingers(std::shared_ptr<FingerQueue> queue) : queue_(std::move(queue)) {}

    // Mouse and touch events become finger events; anything else is ignored.
    void Handle(const SDL_Event& event, const SdlWindow& window);
    // Every finger still down is cancelled (the window lost focus).
    void CancelAll();

private:
    struct TouchFinger {
        SDL_TouchID device;
        SDL_FingerID finger;
        int id;         // the engine's finger id
        Vec2 position;  // last reported, for the cancel
    };

    void HandleMouse(const SDL_Event& event, const SdlWindow& window);
    void HandleTouch(const SDL_TouchFingerEvent& event, const SdlWindow& window);
    TouchFinger* Find(SDL_TouchID device, SDL_FingerID finger);
    int FreeId() const;

    std::shared_ptr<FingerQueue> queue_;
    bool mouseDown_ = false;
    Vec2 mousePosition_{};
    std::vector<TouchFinger> touches_;
};

}  // namespace engine
