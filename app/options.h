#pragma once
// The command line of carpet-cleaner.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ScreenshotRequest {
    long long frame;   // taken after this frame has been drawn (1 = the first)
    std::string file;  // PNG path
};

struct Options {
    std::string dataDir;     // where saves and service records live
    std::uint64_t seed = 0;  // seeds the engine's random generator
    bool seedGiven = false;  // without --seed the seed comes from the clock
    bool headless = false;   // no window even when a display is present
    int autoplay = 0;        // carpets the built-in player plays (0: none)
    long long frames = -1;   // stop after this many frames (negative: no limit)
    std::vector<ScreenshotRequest> screenshots;
    bool realtime = false;       // headless frames take their real 1/60 s
    bool dumpScene = false;      // print the scene tree before quitting
    std::string inputFile;       // a script of finger events to play (empty: none)
    std::string recordFile;      // where to write the fingers and frame times (empty: none)
    bool debugPanel = false;     // the testing panel that adds cash and gold
    bool showFrameTime = false;  // the frame-time overlay from the start (F3 in a window)
};

// Parses argv; on --help or an error prints the message and returns the exit code to use.
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

// $XDG_DATA_HOME/carpet-cleaner, else ~/.local/share/carpet-cleaner.
std::string DefaultDataDir();
