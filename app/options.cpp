#include "app/options.h"

#include <CLI/CLI.hpp>
#include <cstdlib>

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/carpet-cleaner";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/carpet-cleaner";
    return ".carpet-cleaner";
}

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
    CLI::App app{"Carpet Cleaner: clean carpets stage by stage, earn cash, buy better machines."};
    app.add_option("--data-dir", out.dataDir, "Folder of the save and the service records")->default_str(DefaultDataDir());
    app.add_option("--seed", out.seed, "Seed of the random generator (carpets, garbage, colours)");
    app.add_flag("--headless", out.headless, "Run without a window");
    app.add_option("--frames", out.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    app.add_flag("--dump-scene", out.dumpScene, "Print the scene tree before quitting");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    out.seedGiven = app.count("--seed") > 0;
    if (out.dataDir.empty()) out.dataDir = DefaultDataDir();
    return std::nullopt;
}
