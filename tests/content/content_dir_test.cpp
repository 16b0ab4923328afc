/*
 * Checks the order in which content::ChooseContentDir settles on a folder: a non-empty override,
 * then the installed share folder if it holds game.json, then the sources. Each row of the table
 * builds its own temporary prefix, passes in the three paths and compares the answer with the
 * folder the row names.
 */
#include "content/content_dir.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A prefix as `cmake --install` lays it out: bin/carpet-cleaner beside share/carpet-cleaner.
struct InstalledTree {
    // Must stay the first member: the paths below are built from it, and members are initialised
    // in the order of their declaration.
    testing_support::TempDataDir root;
    fs::path executable = root / "bin/carpet-cleaner";
    fs::path share = root / "share/carpet-cleaner";
    fs::path source = root / "src/content";

    explicit InstalledTree(bool withGameJson) {
        fs::create_directories(executable.parent_path());
        // Created even when game.json is left out, so that row shows that the file decides and not
        // the folder.
        fs::create_directories(share);
        std::ofstream(executable) << "";
        if (withGameJson) std::ofstream(share / "game.json") << "{}";
    }
};

}  // namespace

TEST(ContentDir, PicksTheEnvironmentThenTheInstalledFolderThenTheSources) {
    struct Case {
        const char* name;
        const char* override;
        bool installed;        // share/carpet-cleaner holds game.json
        bool knowsExecutable;  // the running program's path could be read
        const char* expected;  // "override", "share" or "source"
    };
    const Case cases[] = {
        {"environment wins over an install", "/elsewhere/content", true, true, "override"},
        {"empty environment is unset", "", true, true, "share"},
        {"installed game", nullptr, true, true, "share"},
        {"share folder without game.json", nullptr, false, true, "source"},
        {"executable unknown", nullptr, true, false, "source"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstalledTree tree(c.installed);
        // An empty path stands for an executable whose location could not be read.
        const fs::path chosen = content::ChooseContentDir(
            c.override, c.knowsExecutable ? tree.executable : fs::path(), tree.source);
        const std::string expected = c.expected;
        const fs::path want = expected == "override" ? fs::path(c.override)
                              : expected == "share"  ? tree.share
                                                     : tree.source;
        EXPECT_EQ(chosen, want);
    }
}
