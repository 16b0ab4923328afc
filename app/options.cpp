/*
 * Turns the command line into an Options value in two steps. CLI11 fills the paths and switches
 * directly, while the numbers and the screenshot requests are gathered as text and converted after
 * the parse. The converters report a bad value by throwing CLI::ValidationError, which lands in
 * the same catch as the parser's own errors. The caller therefore gets either no value, meaning go
 * on, or the exit code to end with; in the latter case the options may be only partly filled.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <limits>

#include "engine/core/printable.h"

// A variable that is set but empty counts as unset, so an empty XDG_DATA_HOME falls through to
// HOME. With neither, the result is a relative path, which depends on the directory the program
// was started in.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/carpet-cleaner";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/carpet-cleaner";
    return ".carpet-cleaner";
}

namespace {

// A whole number from `min` to the largest T, in decimal digits only: an option that overflows is
// refused, never cut down to what fits.
template <class T>
T WholeNumber(const std::string& option, const std::string& text, T min, const std::string& context = "") {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12x" yields 12 without an error;
    // only comparing stop with the end refuses it. A leading space or plus sign is an error
    // already. "-5" parses for a signed T and is then refused by the minimum, while an unsigned T
    // does not accept the minus sign at all.
    if (error != std::errc{} || stop != end || text.empty() || value < min)
        throw CLI::ValidationError(option, "expected a whole number from " + std::to_string(min) + " to " +
                                               std::to_string(std::numeric_limits<T>::max()) + ", got '" +
                                               text + "'" + context);
    return value;
}

// "FRAME:FILE.png" with FRAME a whole number from 1.
ScreenshotRequest ParseScreenshot(const std::string& text) {
    // The first colon splits the text, so the file name may hold more of them: "5:a:b.png" is
    // frame 5 and file "a:b.png". An empty frame or an empty file name is refused.
    auto colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size())
        throw CLI::ValidationError("--screenshot", "expected FRAME:FILE.png, got '" + text + "'");
    const auto frame =
        WholeNumber<long long>("--screenshot", text.substr(0, colon), 1, " as the FRAME of '" + text + "'");
    return {frame, text.substr(colon + 1)};
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
    CLI::App app{"Carpet Cleaner: clean carpets stage by stage, earn cash, buy better machines."};
    std::vector<std::string> screenshots;
    // Kept as text so that WholeNumber, not CLI11's own conversion, decides what counts as a
    // number.
    std::string seed, autoplay, frames;
    // default_str only sets what --help shows; the folder itself is filled in after the parse.
    app.add_option("--data-dir", out.dataDir, "Folder of the save and the service records")
        ->default_str(DefaultDataDir());
    app.add_option("--seed", seed, "Seed of the random generator (carpets, garbage, colours)")
        ->type_name("UINT");
    app.add_flag("--headless", out.headless, "Run without a window");
    app.add_option("--autoplay", autoplay, "The built-in player plays N carpets, then the game quits")
        ->type_name("N");
    app.add_option("--frames", frames, "Stop after this many frames")->type_name("N");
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
        // The count tells "--seed 0" from no seed at all, which the value alone could not.
        out.seedGiven = app.count("--seed") > 0;
        if (out.seedGiven) out.seed = WholeNumber<std::uint64_t>("--seed", seed, 0);
        if (app.count("--autoplay")) out.autoplay = WholeNumber<int>("--autoplay", autoplay, 1);
        if (app.count("--frames")) out.frames = WholeNumber<long long>("--frames", frames, 0);
        for (const auto& s : screenshots) {
            out.screenshots.push_back(ParseScreenshot(s));
            // Needs the frame limit converted above; a negative one means no limit and skips the
            // check. With --frames 100, a picture of frame 100 passes and one of frame 101 is
            // refused.
            if (out.frames >= 0 && out.screenshots.back().frame > out.frames)
                throw CLI::ValidationError(
                    "--screenshot", "frame " + std::to_string(out.screenshots.back().frame) + " of '" + s +
                                        "' comes after the last frame (--frames " +
                                        (frames + "): it would never be written"));
        }
        if (!out.inputFile.empty() && out.autoplay > 0)
            throw CLI::ValidationError("--input",
                                       "cannot be combined with --autoplay: the script and the built-in "
                                       "player would both drive the one finger");
    } catch (const CLI::ParseError& e) {
        // --help and its kind print what was asked; every error is one line.
        if (e.get_exit_code() == 0) return app.exit(e);
        std::cerr << "carpet-cleaner: " << engine::Quoted(e.what()) << " (--help lists the options)"
                  << std::endl;
        return 1;  // whatever the parser's own code for the kind of mistake
    }
    if (out.dataDir.empty()) out.dataDir = DefaultDataDir();
    return std::nullopt;
}
