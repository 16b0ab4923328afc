// The game killed (SIGKILL) at random moments, and right at the calls its saves make, while the
// built-in player plays, collects with
// videos and buys machines in the shop, many times in a row on one data folder: after every kill
// the save and its backup keep the money rule (cash = the 100 a player starts with + all cash
// earned - all cash spent) and every machine owned beyond the first was paid for, at the
// video price (300) or the full one (1000). The suite kills a few times; `make soak` runs several
// of these at once, CARPET_PLAY_KILLS kills each, up to CARPET_PLAY_KILL_MS into a run, two of
// three right at a save's call (CARPET_PLAY_EXACT; CARPET_KILL_SEED varies the moments).
#include <SQLiteCpp/SQLiteCpp.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "tests/support/run_game.h"
#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

constexpr float kStartCash = 100;
constexpr float kFullPrice = 1000, kVideoPrice = 300;
constexpr int kMachines = 6;  // the catalogue's, the first one owned from the start

using testing_support::FromEnvironment;

struct Ledger {
    bool saved = false;  // the file holds a save at all
    float cash = 0, earned = 0, spent = 0;
    int machines = 0;  // owned
};

float Setting(SQLite::Database& db, const char* name) {
    SQLite::Statement q(db, std::string("SELECT value FROM settings WHERE property = '") + name + "'");
    return q.executeStep() ? std::stof(q.getColumn(0).getString()) : NAN;
}

Ledger Read(const fs::path& file) {
    Ledger l;
    if (!fs::exists(file)) return l;
    // Read-write, as the game opens it: a journal left by the kill is rolled back first.
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
    EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok") << file;
    // Killed in its very first start, the file may not have its tables yet.
    l.saved = db.execAndGet("SELECT count(*) FROM sqlite_master WHERE name = 'settings'").getInt() > 0 &&
              db.execAndGet("SELECT count(*) FROM settings").getInt() > 0;
    if (!l.saved) return l;
    l.cash = Setting(db, "player_cash");
    l.earned = Setting(db, "total_cash");
    l.spent = Setting(db, "total_spend");
    l.machines =
        db.execAndGet("SELECT count(*) FROM shop WHERE owned != 0 AND code_name LIKE 'machine_%'").getInt();
    return l;
}

// What is wrong with one file's books, or nothing.
std::string Violation(const Ledger& l) {
    if (!l.saved) return "";
    if (std::abs(l.cash - (kStartCash + l.earned - l.spent)) > 0.5f)
        return "cash " + std::to_string(l.cash) + " is not 100 + " + std::to_string(l.earned) + " earned - " +
               std::to_string(l.spent) + " spent";
    const int bought = std::max(l.machines - 1, 0);
    // Each bought machine cost 300 or 1000: the spending is 300 per machine and 700 more for each
    // bought at the full price.
    const float beyondVideo = l.spent - kVideoPrice * static_cast<float>(bought);
    const float full = std::round(beyondVideo / (kFullPrice - kVideoPrice));
    if (beyondVideo < -0.5f || full > bought ||
        std::abs(beyondVideo - full * (kFullPrice - kVideoPrice)) > 0.5f)
        return std::to_string(bought) + " machines bought for " + std::to_string(l.spent) + " spent";
    return "";
}

// A wrapper that kills the game (SIGKILL) at the n-th call of one kind: a rename (the backup
// renewed) or a flush (a commit, the backup's copy), n at random over a run's calls.
std::string AtTheSavesCall(bool renames, std::mt19937& rng) {
    const char* calls = renames ? "rename,renameat,renameat2" : "fsync,fdatasync";
    const int nth = std::uniform_int_distribution<int>(1, renames ? 12 : 60)(rng);
    return std::string("strace -f -qq -o /dev/null -e trace=") + calls + " -e inject=" + calls +
           ":signal=KILL:when=" + std::to_string(nth) + " ";
}

}  // namespace

TEST(KillDuringPlay, EveryKillLeavesTheBooksBalancedAndEveryMachinePaidFor) {
    const int kills = FromEnvironment("CARPET_PLAY_KILLS", 3);
    const int latest = FromEnvironment("CARPET_PLAY_KILL_MS", 2500);  // milliseconds into a run
    std::mt19937 rng(static_cast<std::mt19937::result_type>(FromEnvironment("CARPET_KILL_SEED", 20261223)));
    // The exact kills run under strace, which makes a run slower: `make soak` asks for them.
    const bool strace = FromEnvironment("CARPET_PLAY_EXACT", 0) != 0 && access("/usr/bin/strace", X_OK) == 0;
    auto dir = std::make_unique<testing_support::TempDataDir>();
    int done = 0, violations = 0, purchasesSeen = 0, folders = 1, lastMachines = 1, round = 0;
    int longestRunMs = 0;  // of the runs that ended by themselves, none yet
    for (; done < kills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string args =
            "--headless --autoplay 3 --seed " + std::to_string(rng()) + " --data-dir " + dir->path().string();
        // Two kills of three come right at a call the save makes to the system (with strace's
        // help, where there is one): the save's moments are too short for a timer to hit.
        const std::string exact = round % 3 == 0 || !strace ? "" : AtTheSavesCall(round % 3 == 1, rng);
        const pid_t child = testing_support::StartGame(args, exact);
        ASSERT_GT(child, 0);
        int status = 0;
        bool ended = false;
        const auto started = std::chrono::steady_clock::now();
        if (exact.empty()) {
            // Killed at its moment, unless the run has ended by itself before it. A moment past
            // the end of a run kills nothing, so it is drawn within the longest run seen to end
            // by itself: the kills fall as they would over the whole span, without the rounds
            // that end first (most of them, where a run is much shorter than the span).
            const int upTo = longestRunMs > 0 ? std::clamp(longestRunMs, 101, latest) : latest;
            const auto moment =
                started + std::chrono::milliseconds(std::uniform_int_distribution<int>(100, upTo)(rng));
            while (!ended && std::chrono::steady_clock::now() < moment) {
                ended = waitpid(child, &status, WNOHANG) == child;
                if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            if (!ended) kill(child, SIGKILL);
        }
        if (!ended) waitpid(child, &status, 0);
        if (WIFEXITED(status)) {
            const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - started);
            longestRunMs = std::max(longestRunMs, static_cast<int>(took.count()));
        }
        // A run may have ended by itself first; it must have ended well.
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0) << "the restart failed";
        } else {
            ++done;
        }
        for (const char* name : {"data.sqlite", "data.sqlite.bak"}) {
            const Ledger books = Read(dir->path() / name);
            const std::string wrong = Violation(books);
            if (!wrong.empty()) {
                ++violations;
                ADD_FAILURE() << name << ": " << wrong;
            }
            if (std::string(name) == "data.sqlite" && books.saved) {
                purchasesSeen += std::max(books.machines - lastMachines, 0);
                lastMachines = books.machines;
            }
        }
        // Once every machine is owned there is nothing left to buy: a fresh folder.
        if (lastMachines == kMachines) {
            dir = std::make_unique<testing_support::TempDataDir>();
            lastMachines = 1;
            ++folders;
        }
    }
    std::cout << done << " kills during play in " << round << " runs, " << purchasesSeen
              << " machines bought, " << folders << " data folders, " << violations << " violations"
              << std::endl;
}
