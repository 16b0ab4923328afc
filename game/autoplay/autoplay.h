#pragma once
// The built-in player of `--autoplay N`: plays N carpets as a person would, through the real
// input path. One finger (a finger queue feeding the engine's input) drags the machine in lanes
// at a finger's speed, over the part of each lane that still has dirt under it, then to the
// spots the stage's spot finder still reports, nearest first; it pushes the roller on square
// carpets, waits out each finish and collects the completion popup with a tap: on its video
// button when that is lit, watching the video to its end, else on its collect button. Between
// carpets it buys a machine in the shop whenever it can afford one (cash, or a video and 30 % of
// the price), through taps on the shop's buttons. Prints a line per stage (a live bar on a
// terminal) and returns the run's figures.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>

namespace engine {
class Engine;
class Platform;
}  // namespace engine

struct AutoplaySummary {
    int carpets = 0;              // carpets played to their completion popup and collected
    int stars = 0;                // stars the popups showed, all carpets together
    double cash = 0;              // cash the collections paid into the account
    int machines = 0;             // machines bought in the shop between carpets
    long long frames = 0;         // frames run
    double simulatedSeconds = 0;  // game time those frames stand for
    double wallSeconds = 0;       // real time the run took
    double framesPerSecond = 0;   // frames per real second
};

// Runs frames of `platform` on `engine` (whose game scene is loaded) until `carpets` carpets
// have been played, the platform closes, or `afterFrame` (given the frames run so far) answers
// false. The finger moves at a person's speed over the platform's frame time. Throws
// std::runtime_error when a stage does not finish, or the completion popup does not close,
// within three minutes of play, or the scene has no level controller.
AutoplaySummary Autoplay(engine::Engine& engine, engine::Platform& platform, int carpets, std::ostream& out,
                         const std::function<bool(long long)>& afterFrame = {});

// The same player one frame at a time, for a frame loop that is not its own (the browser's):
// BeforeFrame before each frame (false once the carpets are played), AfterFrame after it, and
// Finish once, which prints the run's line and returns its figures.
class AutoplayRun {
public:
    AutoplayRun(engine::Engine& engine, engine::Platform& platform, int carpets, std::ostream& out);
    ~AutoplayRun();
    AutoplayRun(const AutoplayRun&) = delete;
    AutoplayRun& operator=(const AutoplayRun&) = delete;

    bool BeforeFrame();
    void AfterFrame();
    bool Done() const;
    AutoplaySummary Finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};
