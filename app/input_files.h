#pragma once
// --input and --record: a script of finger events played through the engine's input as the
// window's mouse would be, and what the input delivered written down in the same form with
// every frame's duration, so that a recorded session replays headless to the same save.
#include <fstream>
#include <memory>
#include <optional>

#include "app/options.h"
#include "engine/input/input_script.h"

namespace engine {
class Engine;
}
class PlatformSetup;

class InputFiles {
public:
    // Reads and checks the whole script and opens the record before the game starts, so a bad
    // script or a record that cannot be written loses nothing. Throws std::invalid_argument
    // with a one-line message naming the file (and the script's line).
    explicit InputFiles(const Options& options);
    ~InputFiles();

    // Before the first frame: the script plays and the record listens through the engine's
    // input; simulated frames take the script's durations.
    void Attach(engine::Engine& engine, PlatformSetup& setup);

    bool playsScript() const { return script_.has_value(); }
    // The script's last pause is not followed by a resume: the game is in the background already.
    bool scriptEndsPaused() const;
    // Frames the script spans (its last frame + 1); 0 without one.
    long long scriptFrames() const { return script_ ? script_->frames : 0; }
    // After the run: false, with the reason on standard error, when the record is incomplete.
    bool FinishRecord();

private:
    std::string recordPath_;
    std::optional<engine::InputScript> script_;
    std::unique_ptr<std::ofstream> record_;
    std::unique_ptr<engine::InputScriptWriter> writer_;
};
