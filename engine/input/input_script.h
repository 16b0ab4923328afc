#pragma once
// Input scripts: finger 0 frame by frame, in the reference pixels of the 750 x 1334 interface
// (origin top left, y down), with the frames' durations where they were recorded. One line each:
//
//   FRAME down X Y       the finger goes down
//   FRAME move X Y       it moves
//   FRAME up [X Y]       it is lifted (where it last was, unless a place is given)
//   FRAME cancel [X Y]   the platform takes it away (the window lost focus)
//   FRAME dt SECONDS     how long that frame lasted: above 0, at most kMaxFrameSeconds
//   FRAME text "TEXT"    typed into the focused input field (\" \\ \n return \b backspace \t)
//   FRAME pause | FRAME resume | FRAME focus lost | FRAME focus gained
//                        the platform's notices, sent before the frame runs
//
// FRAME counts frames from 0 and never decreases; blank lines and lines starting with '#' are
// ignored. A script plays through the engine's input as a platform's fingers do, and what the
// input delivered is written back in the same form, so a recorded session replays exactly.
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/input/input_source.h"

namespace engine {

// The longest frame a script may give, and the longest a recording writes (a window stalled for
// longer is recorded as this long): ten minutes. A frame's sound is mixed for its whole length.
inline constexpr float kMaxFrameSeconds = 600.f;

struct ScriptedEvent {
    long long frame = 0;                               // delivered at the start of this frame
    FingerEvent::Kind kind = FingerEvent::Kind::Down;  // of finger 0
    Vec2 reference{};                                  // reference pixels, origin top left

    bool operator==(const ScriptedEvent&) const = default;
};

struct ScriptedText {
    long long frame = 0;  // typed before this frame's input is read
    std::string text;     // UTF-8; backspace "\b", return "\n", as engine::Input takes it

    bool operator==(const ScriptedText&) const = default;
};

struct InputScript {
    std::vector<ScriptedEvent> events;                         // in frame order, as written
    std::vector<ScriptedText> texts;                           // in frame order, as written
    std::map<long long, float> frameSeconds;                   // the frames whose duration was given
    std::vector<ScheduledApplicationEvent> applicationEvents;  // in frame order, as written
    long long frames = 0;                                      // frames the script spans: its last frame + 1
};

// Reads a whole script. Throws std::invalid_argument "NAME:LINE: what is wrong" at the first bad
// line: a line of no known form, a frame number that is negative or smaller than the one
// before, a text that is not one quoted string with known escapes, a move, lift or cancel with no finger
// down, a press while it is down, a duration that is not a positive number or is given twice for one frame, a
// pause while paused, a resume while not, a focus loss while the focus is lost, a gain while it is not.
InputScript ParseInputScript(std::istream& in, const std::string& name);
// The same from a file named `path`; throws std::invalid_argument when it cannot be read.
InputScript LoadInputScript(const std::string& path);

// Plays a script's events: those of frame F in the F-th frame that drains it, counted from 0.
// Places are turned into screen pixels as they are delivered, so they follow the screen size;
// texts go to `type` in their frames (engine::Input::AddText, so the frame reads them).
class InputScriptPlayer : public InputSource {
public:
    using ToScreen = std::function<Vec2(Vec2 reference)>;
    using TypeText = std::function<void(std::string_view text)>;

    InputScriptPlayer(std::vector<ScriptedEvent> events, ToScreen toScreen,
                      std::vector<ScriptedText> texts = {}, TypeText type = {});

    void Drain(double now, std::vector<FingerEvent>& out) override;
    // Once every event and text has been delivered.
    bool Finished() const override { return next_ >= events_.size() && nextText_ >= texts_.size(); }

private:
    std::vector<ScriptedEvent> events_;
    ToScreen toScreen_;
    std::vector<ScriptedText> texts_;
    TypeText type_;
    std::size_t next_ = 0;
    std::size_t nextText_ = 0;
    long long frame_ = 0;  // the frame of the next drain
};

// Writes finger 0's events, every frame's duration and the application events as a script;
// other fingers are left out. It writes what the input made of the events: a move or lift with
// no finger down is left out (the input ignores it) and a second press is a move.
class InputScriptWriter {
public:
    using ToReference = std::function<Vec2(Vec2 screen)>;

    // `out` must outlive the writer.
    InputScriptWriter(std::ostream& out, ToReference toReference);

    // One frame: its number, its duration, the events delivered at its start, in order, and the
    // text typed for it. The lines are flushed, so a session that ends abruptly keeps what came
    // before.
    void Frame(long long frame, float seconds, const std::vector<FingerEvent>& events,
               std::string_view text = {});
    // An application event sent before the next frame: written with that frame's number, or
    // not at all when no frame follows.
    void Application(ApplicationEvent event) { pending_.push_back(event); }

private:
    void Event(long long frame, const FingerEvent& e);

    std::ostream& out_;
    ToReference toReference_;
    bool down_ = false;
    Vec2 last_{};  // screen pixels of the finger's last written place
    std::vector<ApplicationEvent> pending_;
};

}  // namespace engine
