#pragma once
// Runs the built carpet-cleaner (from CARPET_BIN_DIR, which ctest sets) with `args` and returns
// what it printed, standard error included.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace testing_support {

// A headless run opens on the loading picture. By this frame the game scene has loaded behind
// it, so a --dump-scene shows where the game's controls are...
inline constexpr int kGameLoadedFrame = 30;
// ...and by this one the picture has given way to the game (three seconds into the load), so
// a script's taps reach it.
inline constexpr int kGameShownFrame = 200;

inline std::string RunGame(const std::string& args, int& exitCode) {
    const char* dir = std::getenv("CARPET_BIN_DIR");
    std::string cmd = std::string(dir ? dir : ".") + "/carpet-cleaner " + args + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 256> buf{};
    while (fgets(buf.data(), buf.size(), pipe.get())) out += buf.data();
    exitCode = WEXITSTATUS(pclose(pipe.release()));
    return out;
}

}  // namespace testing_support
