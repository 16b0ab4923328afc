// The web reference: the smallest page of ours on the web build's platform. SDL2 (the same
// Debian source build the game links) opens a WebGL 2 context on the page's canvas, then clears
// and presents a frame on every animation frame, polling events as a game does. Nothing else of
// ours is linked. scripts/web_perf.sh builds it with the game's emscripten and SDL2 and measures
// its transferred size and its time to a first frame beside the game's.
// Built natively (SDL2 + GL) it runs a few hundred frames and quits, so it stays checkable.
#include <SDL2/SDL.h>

#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#include <emscripten.h>
#else
#include <epoxy/gl.h>
#endif

namespace {

SDL_Window* window = nullptr;
int frame = 0;

void Frame() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    // A slow colour change, so every frame is a new picture.
    const float shade = static_cast<float>(frame++ % 120) / 120.0f;
    glClearColor(0.2f, 0.3f + 0.2f * shade, 0.4f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
}

}  // namespace

int main(int /*argc*/, char** /*argv*/) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_web: %s\n", SDL_GetError());
        return 1;
    }
#ifdef __EMSCRIPTEN__
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window = SDL_CreateWindow("bare_web", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 750, 1334,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bare_web: %s\n", SDL_GetError());
        return 1;
    }
#ifdef __EMSCRIPTEN__
    emscripten_set_main_loop(Frame, 0, 1);
#else
    for (int i = 0; i < 300; ++i) Frame();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
#endif
    return 0;
}
