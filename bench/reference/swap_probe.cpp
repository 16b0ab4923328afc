// The swap probe, loaded with LD_PRELOAD into a program that draws with SDL2: at the program's
// first SDL_GL_SwapWindow it lets the swap happen, waits for the GL to finish it, prints the
// seconds since SWAP_PROBE_START_NS (nanoseconds of CLOCK_REALTIME, `date +%s%N` of the shell
// that started the program) to stderr as "swap_probe: first swap at 0.123 s", and ends the
// process at once. scripts/perf_table.sh times the game's and the bare program's first
// presented frame with it, the same way.
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Window;

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void (*)(SDL_Window*);
    static auto real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    real(window);
    glFinish();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const char* start = std::getenv("SWAP_PROBE_START_NS");
    const double since = start ? (now.tv_sec * 1e9 + now.tv_nsec - std::strtod(start, nullptr)) / 1e9 : -1;
    std::fprintf(stderr, "swap_probe: first swap at %.4f s\n", since);
    std::fflush(stderr);
    _exit(0);
}
