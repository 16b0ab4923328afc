// A long session of the built-in player must not grow: its resident memory and its open files,
// read at the end of every carpet, stay flat once the first carpets have warmed it up. The suite
// plays a short session; `make soak` a long one (CARPET_SOAK_CARPETS).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <string>
#include <vector>

#include "tests/support/run_game.h"
#include "tests/support/temp_dir.h"

namespace {

struct Sample {
    long residentKb;
    long openFiles;
};

Sample Read(pid_t pid) {
    const std::string proc = "/proc/" + std::to_string(pid);
    Sample s{-1, 0};
    std::ifstream status(proc + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) s.residentKb = std::stol(line.substr(6));
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(proc + "/fd", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        ++s.openFiles;
    return s;
}

int Carpets() {
    const char* v = std::getenv("CARPET_SOAK_CARPETS");
    return v && *v ? std::atoi(v) : 30;
}

using testing_support::GameBinary;

// What one session of `carpets` carpets showed: a sample at each carpet's end, and the objects of
// the scene tree it dumped before quitting.
struct Session {
    std::vector<Sample> samples;
    int objects = 0;
};

Session Play(const testing_support::TempDataDir& dir, int carpets) {
    Session session;
    int fds[2];
    // Close-on-exec: the other session's game must not hold this one's pipe open.
    if (pipe2(fds, O_CLOEXEC) != 0) return session;
    // Made before the fork: the other session's thread may hold the allocator's lock meanwhile.
    const std::string count = std::to_string(carpets), data = dir.path().string(), binary = GameBinary();
    const pid_t game = fork();
    if (game == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl(binary.c_str(), binary.c_str(), "--headless", "--seed", "7", "--autoplay", count.c_str(),
              "--dump-scene", "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    // One sample as each carpet's last stage is reported; the game waits on the pipe meanwhile.
    std::string pending;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const std::string line = pending.substr(0, end);
            if (line.find(" stage 3 ") != std::string::npos && line.find(" frames") != std::string::npos)
                session.samples.push_back(Read(game));
            if (line.rfind("  ", 0) == 0) ++session.objects;  // the dump: one indented line an object
        }
    }
    close(fds[0]);
    int status = 0;
    waitpid(game, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    return session;
}

}  // namespace

TEST(LongSession, MemoryOpenFilesAndObjectsStayFlatCarpetAfterCarpet) {
    const int carpets = Carpets();
    const int warmUp = std::max(10, carpets / 10);
    ASSERT_GT(carpets, warmUp) << "CARPET_SOAK_CARPETS must leave carpets after the warm-up";
    testing_support::TempDataDir shortDir, longDir;
    // The two sessions are separate processes: they play side by side.
    std::future<Session> warmRun = std::async(std::launch::async, [&] { return Play(shortDir, warmUp); });
    const Session session = Play(longDir, carpets);
    const Session warm = warmRun.get();
    ASSERT_EQ(session.samples.size(), static_cast<std::size_t>(carpets));

    const auto& samples = session.samples;
    const auto warmEnd = static_cast<std::size_t>(warmUp), window = warmEnd / 2;
    const Sample base = samples[warmEnd - 1];
    long highest = base.residentKb, mostFiles = 0;
    for (auto i = warmEnd; i < samples.size(); ++i) highest = std::max(highest, samples[i].residentKb);
    for (const Sample& s : samples) mostFiles = std::max(mostFiles, s.openFiles);
    // A file open only for a moment (a save's database, a record being written) may be caught by
    // one sample; one left open raises the fewest seen over many.
    auto fewestFiles = [&](std::size_t from) {
        long fewest = samples[from].openFiles;
        for (std::size_t i = from; i < from + window; ++i) fewest = std::min(fewest, samples[i].openFiles);
        return fewest;
    };
    const long filesWarm = fewestFiles(warmEnd - window), filesEnd = fewestFiles(samples.size() - window);
    std::cout << carpets << " carpets: resident " << samples.front().residentKb << " kB after the first, "
              << base.residentKb << " kB after carpet " << warmUp << ", at most " << highest
              << " kB after it (+" << highest - base.residentKb << " kB), " << samples.back().residentKb
              << " kB at the end; open files at least " << filesWarm << " before carpet " << warmUp
              << " and at least " << filesEnd << " over the last " << window << " carpets, at most "
              << mostFiles << "; scene objects " << warm.objects << " after " << warmUp << " carpets, "
              << session.objects << " after " << carpets << std::endl;
    EXPECT_LE(filesEnd, filesWarm) << "files are left open";
    EXPECT_LE(highest - base.residentKb, 1024) << "resident memory grew after the warm-up";
    // The carpet's garbage differs by a few objects (a mug has a handle); leftovers would add up.
    EXPECT_LE(session.objects, warm.objects + 8) << "objects pile up";
}
