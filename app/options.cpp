#include "app/options.h"

#include <CLI/CLI.hpp>
#include <cstdlib>

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/carpet-cleaner";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/carpet-cleaner";
    return ".carpet-cleaner";
}

namespace {

// "FRAME:FILE.png" with FRAME a whole number from 1.
ScreenshotRequest ParseScreenshot(const std::string& text) {
    auto colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size())
        throw CLI::ValidationError("--screenshot", "expected FRAME:FILE.png, got '" + text + "'");
    long long frame = 0;
    try {
        std::size_t used = 0;
        frame = std::stoll(text.substr(0, colon), &used);
        if (used != colon) throw std::invalid_argument("trailing text");
    } catch (const std::exception&) {
        throw CLI::ValidationError("--screenshot", "FRAME must be a whole number in '" + text + "'");
    }
    if (frame < 1) throw CLI::ValidationError("--screenshot", "FRAME must be 1 or more in '" + text + "'");
    return {frame, text.substr(colon + 1)};
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
    CLI::App app{"Carpet Cleaner: clean carpets stage by stage, earn cash, buy better machines."};
    std::vector<std::string> screenshots;
    app.add_option("--data-dir", out.dataDir, "Folder of the save and the service records")
        ->default_str(DefaultDataDir());
    app.add_option("--seed", out.seed, "Seed of the random generator (carpets, garbage, colours)");
    app.add_flag("--headless", out.headless, "Run without a window");
    app.add_option("--autoplay", out.autoplay, "The built-in player plays N carpets, then the game quits")
        ->check(CLI::PositiveNumber);
    app.add_option("--frames", out.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    app.add_option("--screenshot", screenshots,
                   "Write the picture of frame FRAME to FILE.png (FRAME:FILE.png)");
    app.add_flag("--realtime", out.realtime, "Headless frames take their real time, as in a window");
    app.add_flag("--dump-scene", out.dumpScene, "Print the scene tree before quitting");
    app.add_option("--input", out.inputFile,
                   "Play a script of finger events by frame (FRAME down X Y, FRAME move X Y, FRAME up, "
                   "FRAME dt SECONDS, ...; reference pixels), then quit");
    app.add_option("--record", out.recordFile,
                   "Write the finger's events, every frame's duration and the pauses and focus changes as "
                   "such a script");
    app.add_flag("--show-frame-time", out.showFrameTime,
                 "In a window, show the frame time and its 99th percentile over the last seconds (F3 "
                 "switches it)");
    app.add_flag("--debug-panel", out.debugPanel,
                 "Show the testing panel: add typed amounts of cash and gold, or 1,000 cash");
    try {
        app.parse(argc, argv);
        for (const auto& s : screenshots) out.screenshots.push_back(ParseScreenshot(s));
        if (!out.inputFile.empty() && out.autoplay > 0)
            throw CLI::ValidationError("--input",
                                       "cannot be combined with --autoplay: the script and the built-in "
                                       "player would both drive the one finger");
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    out.seedGiven = app.count("--seed") > 0;
    if (out.dataDir.empty()) out.dataDir = DefaultDataDir();
    return std::nullopt;
}
