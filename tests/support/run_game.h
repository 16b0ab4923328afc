#pragma once
// Runs the built carpet-cleaner (from CARPET_BIN_DIR, which ctest sets) with `args` and returns
// what it printed, standard error included.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

inline std::string GameBinary() {
    const char* dir = std::getenv("CARPET_BIN_DIR");
    return std::string(dir ? dir : ".") + "/carpet-cleaner";
}

inline std::string GameCommand(const std::string& args) {
    return GameBinary() + " " + args + " 2>&1";
}

// A count a long test reads from its environment (a sanitizer build asks for fewer rounds).
inline int FromEnvironment(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

inline std::string RunCommand(const std::string& command, int& exitCode) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 256> buf{};
    while (fgets(buf.data(), buf.size(), pipe.get())) out += buf.data();
    exitCode = WEXITSTATUS(pclose(pipe.release()));
    return out;
}

inline std::string RunGame(const std::string& args, int& exitCode) {
    return RunCommand(GameCommand(args), exitCode);
}

// A headless run that stops once the game scene has loaded behind the loading picture.
inline std::string RunToLoadedGame(const std::string& args, int& exitCode) {
    return RunGame("--headless --frames " + std::to_string(kGameLoadedFrame) + " " + args, exitCode);
}

// RunGame for a run that might never end: it is stopped after `seconds` (exit code 124).
inline std::string RunGameWithin(int seconds, const std::string& args, int& exitCode) {
    return RunCommand("timeout -k 5 " + std::to_string(seconds) + " " + GameCommand(args), exitCode);
}

// Starts the game with `args` in a process of its own, its output thrown away, and returns its
// id, for a test that signals or kills it (and waits for it). `wrapper` runs it (strace, say).
inline pid_t StartGame(const std::string& args, const std::string& wrapper = "") {
    const pid_t child = fork();
    if (child != 0) return child;
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    // exec: the signals sent reach the game itself.
    execl("/bin/sh", "sh", "-c", ("exec " + wrapper + GameCommand(args)).c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
}

// The same with no file allowed to grow past `bytes` (RLIMIT_FSIZE), as on a full disk. A game
// killed by a signal reports 128 + the signal's number, as a shell would.
inline std::string RunGameUnderFileSizeLimit(const std::string& args, rlim_t bytes, int& exitCode) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        const rlimit limit{bytes, bytes};
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
        // exec: the status seen is the game's own, a death by signal included.
        execl("/bin/sh", "sh", "-c", ("exec " + GameCommand(args)).c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    std::array<char, 256> buf{};
    for (ssize_t n; (n = read(fds[0], buf.data(), buf.size())) > 0;)
        out.append(buf.data(), static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return out;
}

}  // namespace testing_support
