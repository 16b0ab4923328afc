/*
 * Turns script text into an InputScript, plays such a script back as finger events and typed text,
 * and writes a running session in the same line format. Reading goes through one Parser, which
 * carries the finger, pause and focus state from line to line, so an impossible order is refused
 * at the line where it occurs. The player keeps one cursor into the events and one into the texts
 * and moves both on by its own count of drains. The writer tracks whether the finger is down and
 * where it last was. It shares the escape and notice tables with the parser, so both directions
 * use the same words.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string_view>

#include "engine/core/float_chars.h"
#include "engine/core/printable.h"

namespace engine {

namespace {

using Kind = FingerEvent::Kind;

// Script lines carry no finger id: the player stamps this one on its events and the writer skips
// events of any other finger.
constexpr int kFinger = 0;
constexpr const char* kAnyForm =
    "expected FRAME and then down X Y, move X Y, up, cancel, dt SECONDS, text \"TEXT\", pause, resume, "
    "focus lost or focus gained";
constexpr const char* kTextForm = R"(expected 'FRAME text "TEXT"' with the escapes \" \\ \n \b \t)";

// The escapes of a quoted text and the characters they stand for.
struct TextEscape {
    char letter;
    char character;
};
// Used in both directions: the parser looks up a letter to get its character, the writer a
// character to get its letter. kTextForm lists the escapes separately and has to be kept in step.
constexpr TextEscape kTextEscapes[] = {{'"', '"'}, {'\\', '\\'}, {'n', '\n'}, {'b', '\b'}, {'t', '\t'}};

struct ApplicationWords {
    ApplicationEvent event;
    const char* text;
};
// The two-word entries hold exactly one space, because Application joins a line's words with
// single spaces before comparing.
constexpr ApplicationWords kApplicationWords[] = {{ApplicationEvent::Pause, "pause"},
                                                  {ApplicationEvent::Resume, "resume"},
                                                  {ApplicationEvent::FocusLost, "focus lost"},
                                                  {ApplicationEvent::FocusGained, "focus gained"}};

// The returned views point into `line`, so they live no longer than its buffer. A blank line gives
// an empty list, and no word in the list is ever empty.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (true) {
        i = line.find_first_not_of(" \t", i);
        if (i == std::string_view::npos) return words;
        std::size_t end = line.find_first_of(" \t", i);
        if (end == std::string_view::npos) end = line.size();
        words.push_back(line.substr(i, end - i));
        i = end;
    }
}

// Whole words only, in the invariant form whatever the locale.
template <class T>
std::optional<T> Number(std::string_view word) {
    T value{};
    const char* last = word.data() + word.size();
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>)
        result = FromChars(word.data(), last, value);
    else
        result = std::from_chars(word.data(), last, value);
    // Stopping short of the end counts as failure: "12x" would parse as 12 but leave the x, so it
    // is no number.
    if (result.ec != std::errc{} || result.ptr != last) return std::nullopt;
    // Infinity and NaN are refused here. NaN would otherwise pass the range checks in Duration, as
    // every comparison there would be false.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::string Text(float value);

// Lines must be fed in file order, since the checks depend on what earlier lines left behind. Take
// moves the script out, so it belongs after the last line.
class Parser {
public:
    explicit Parser(std::string name) : name_(std::move(name)) {}

    void Line(std::string_view line, int number) {
        number_ = number;
        line_ = line;
        const auto words = Words(line);
        if (words.empty() || words[0].front() == '#') return;
        const auto frame = Number<long long>(words[0]);
        if (!frame || words.size() < 2) Fail(std::string(kAnyForm) + ", got '" + Quoted(line) + "'");
        if (*frame < 0) Fail("frame " + Quoted(words[0]) + ": frames count from 0");
        // The script spans its last frame + 1 frames, which must be a number too.
        if (*frame == std::numeric_limits<long long>::max())
            Fail("frame " + Quoted(words[0]) + ": the last frame a script can name is " +
                 std::to_string(*frame - 1));
        // An equal frame number passes, so several lines can share one frame.
        if (*frame < lastFrame_)
            Fail("frame " + std::to_string(*frame) + " comes after frame " + std::to_string(lastFrame_) +
                 ": frames never go back");
        lastFrame_ = *frame;
        // Every kind of line extends the span, a lone dt or notice included. As frames never
        // decrease, the latest is also the largest: a last line at frame 9 gives 10 frames.
        script_.frames = *frame + 1;

        // The verb is a view into `line`, so pointer arithmetic finds where the rest starts: in `5
        // text "a  b"` the verb covers offsets 2 to 5 and the rest begins at 6. Typed needs that
        // raw rest because splitting into words would lose the double space.
        const std::string_view verb = words[1];
        const std::vector<std::string_view> args(words.begin() + 2, words.end());
        if (verb == "down" || verb == "move")
            Finger(*frame, verb == "down" ? Kind::Down : Kind::Move, verb, args);
        else if (verb == "up" || verb == "cancel")
            Finger(*frame, verb == "up" ? Kind::Up : Kind::Cancel, verb, args);
        else if (verb == "dt")
            Duration(*frame, args);
        else if (verb == "text")
            Typed(*frame, line.substr(verb.data() + verb.size() - line.data()));
        else if (auto event = Application(verb, args))
            Notice(*frame, *event);
        else
            Fail(std::string(kAnyForm) + ", got '" + Quoted(line) + "'");
    }

    InputScript Take() { return std::move(script_); }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::invalid_argument(name_ + ":" + std::to_string(number_) + ": " + what);
    }

    // Down and move need both coordinates; up and cancel take both or none, and a single one is
    // refused. Without a place the event repeats the last one: after "4 down 10 20", "6 up" lifts
    // at 10, 20.
    void Finger(long long frame, Kind kind, std::string_view verb,
                const std::vector<std::string_view>& args) {
        const bool lifting = kind == Kind::Up || kind == Kind::Cancel;
        const std::string form =
            "'FRAME " + std::string(verb) + (lifting ? "' or 'FRAME " + std::string(verb) : "") + " X Y'";
        std::optional<float> x, y;
        if (args.size() == 2) x = Number<float>(args[0]), y = Number<float>(args[1]);
        const bool placed = x && y;
        if (!(placed || (lifting && args.empty())))
            Fail("expected " + form + " with X and Y numbers, got '" + Quoted(line_) + "'");

        if (kind == Kind::Down && downLine_)
            Fail("'down' while the finger is down (it went down on line " + std::to_string(downLine_) + ")");
        if (kind != Kind::Down && !downLine_) Fail("'" + std::string(verb) + "' with no finger down");
        if (placed) last_ = {*x, *y};
        // A move keeps the line of the press, so the message for a second 'down' names where the
        // finger really went down. Lines are numbered from 1, which leaves 0 free to mean that it
        // is up.
        downLine_ = lifting ? 0 : (kind == Kind::Down ? number_ : downLine_);
        script_.events.push_back({frame, kind, last_});
    }

    void Duration(long long frame, const std::vector<std::string_view>& args) {
        const auto seconds = args.size() == 1 ? Number<float>(args[0]) : std::nullopt;
        if (!seconds || *seconds <= 0 || *seconds > kMaxFrameSeconds)
            Fail("expected 'FRAME dt SECONDS' with SECONDS a number above 0 and at most " +
                 Text(kMaxFrameSeconds) + ", got '" + Quoted(line_) + "'");
        if (auto it = durationLines_.find(frame); it != durationLines_.end())
            Fail("a second duration for frame " + std::to_string(frame) + " (the first is on line " +
                 std::to_string(it->second) + ")");
        // The line is kept only so that a second duration for this frame can name the first one.
        durationLines_[frame] = number_;
        script_.frameSeconds[frame] = *seconds;
    }

    // `rest` follows the verb: one quoted text, nothing after it.
    void Typed(long long frame, std::string_view rest) {
        const std::size_t open = rest.find_first_not_of(" \t");
        const std::size_t close = rest.find_last_not_of(" \t");
        // Fail throws, so the code after a call to this runs only when the text has been well
        // formed so far.
        const auto bad = [&] { Fail(std::string(kTextForm) + ", got '" + Quoted(line_) + "'"); };
        // When `open` equals `close` the rest is a single character, and a lone quote would
        // otherwise serve as both ends of the text.
        if (open == std::string_view::npos || close == open || rest[open] != '"' || rest[close] != '"') bad();
        std::string text;
        for (std::size_t i = open + 1; i < close; ++i) {
            // `close` is the last character that is not blank, so a bare quote before it means the
            // string ended early and something follows.
            if (rest[i] == '"') bad();
            if (rest[i] != '\\') {
                text.push_back(rest[i]);
                continue;
            }
            // A backslash just before the final quote escapes that quote and leaves the text
            // without an end.
            if (++i == close) bad();
            const auto* e = std::find_if(std::begin(kTextEscapes), std::end(kTextEscapes),
                                         [&](const TextEscape& t) { return t.letter == rest[i]; });
            if (e == std::end(kTextEscapes)) bad();
            text.push_back(e->character);
        }
        script_.texts.push_back({frame, std::move(text)});
    }

    // Extra blanks between the words do not matter, but extra words do: "pause now" matches no
    // entry, and the empty result makes Line report the known forms.
    static std::optional<ApplicationEvent> Application(std::string_view verb,
                                                       const std::vector<std::string_view>& args) {
        std::string text(verb);
        for (auto a : args) text.append(" ").append(a);
        for (const auto& w : kApplicationWords)
            if (text == w.text) return w.event;
        return std::nullopt;
    }

    // Pause and focus are tracked independently. A script starts running and focused, so a first
    // notice of 'resume' or 'focus gained' is refused.
    void Notice(long long frame, ApplicationEvent event) {
        using E = ApplicationEvent;
        if (event == E::Pause && paused_) Fail("'pause' while paused");
        if (event == E::Resume && !paused_) Fail("'resume' while not paused");
        if (event == E::FocusLost && !focused_) Fail("'focus lost' while the focus is lost");
        if (event == E::FocusGained && focused_) Fail("'focus gained' while focused");
        if (event == E::Pause || event == E::Resume) paused_ = event == E::Pause;
        if (event == E::FocusLost || event == E::FocusGained) focused_ = event == E::FocusGained;
        script_.applicationEvents.push_back({frame, event});
    }

    std::string name_;
    int number_ = 0;
    // Refers to the caller's buffer, so it is good only during the current call of Line; the error
    // messages quote it.
    std::string_view line_;
    InputScript script_;
    long long lastFrame_ = 0;
    int downLine_ = 0;  // the line the finger went down on; 0 while it is up
    bool paused_ = false;
    bool focused_ = true;
    Vec2 last_{};  // the finger's last place
    std::map<long long, int> durationLines_;
};

// The shortest text that reads back as the same float.
std::string Text(float value) {
    char buffer[32];
    auto [end, ec] = ToChars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : "0";
}

}  // namespace

InputScript ParseInputScript(std::istream& in, const std::string& name) {
    Parser parser(name);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Files with CRLF line ends leave a '\r' behind. Words does not split on it, so it would
        // stick to the last word and "20\r" would be no number.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        parser.Line(line, number);
    }
    // The loop ends at the end of the input and on a read error alike; this keeps a script cut
    // short by an error from passing as whole.
    if (in.bad()) throw std::invalid_argument(name + ": cannot be read");
    return parser.Take();
}

InputScript LoadInputScript(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::invalid_argument(path + ": cannot be read: " + std::strerror(errno));
    // The path doubles as the script's name, so parse errors begin with the path and the line.
    return ParseInputScript(in, path);
}

InputScriptPlayer::InputScriptPlayer(std::vector<ScriptedEvent> events, ToScreen toScreen,
                                     std::vector<ScriptedText> texts, TypeText type)
    : events_(std::move(events)),
      toScreen_(std::move(toScreen)),
      texts_(std::move(texts)),
      type_(std::move(type)) {
    // Calling an empty std::function throws, so both callbacks are checked here rather than
    // failing in the middle of a run.
    if (!toScreen_) throw std::invalid_argument("an input script player needs a mapping to the screen");
    if (!texts_.empty() && !type_)
        throw std::invalid_argument("an input script player with texts needs a keyboard");
}

// Time is ignored: each call is one frame, so an event of frame 3 comes out on the fourth call.
// Both loops stop at the first entry of a later frame, which is why the lists must be in frame
// order.
void InputScriptPlayer::Drain(double, std::vector<FingerEvent>& out) {
    for (; next_ < events_.size() && events_[next_].frame <= frame_; ++next_)
        out.push_back({events_[next_].kind, kFinger, toScreen_(events_[next_].reference)});
    for (; nextText_ < texts_.size() && texts_[nextText_].frame <= frame_; ++nextText_)
        type_(texts_[nextText_].text);
    ++frame_;
}

InputScriptWriter::InputScriptWriter(std::ostream& out, ToReference toReference)
    : out_(out), toReference_(std::move(toReference)) {
    if (!toReference_) throw std::invalid_argument("an input script writer needs a mapping from the screen");
}

void InputScriptWriter::Frame(long long frame, float seconds, const std::vector<FingerEvent>& events,
                              std::string_view text) {
    // The platform sent these before the frame began, so before its input is read.
    for (ApplicationEvent e : pending_)
        for (const auto& w : kApplicationWords)
            if (w.event == e) out_ << frame << ' ' << w.text << '\n';
    // Cleared once written, so each notice appears under one frame only.
    pending_.clear();
    // Clamped to the range the parser accepts: a frame of 0 seconds is written as a millionth, one
    // of 700 seconds as 600.
    out_ << frame << " dt " << Text(std::clamp(seconds, 1e-6f, kMaxFrameSeconds)) << '\n';
    for (const FingerEvent& e : events)
        if (e.fingerId == kFinger) Event(frame, e);
    if (!text.empty()) {
        out_ << frame << " text \"";
        for (char c : text) {
            // A raw newline would split the script line and a raw quote would end the text early.
            // Bytes of multi-byte UTF-8 characters match no entry and pass through unchanged.
            const auto* e = std::find_if(std::begin(kTextEscapes), std::end(kTextEscapes),
                                         [&](const TextEscape& t) { return t.character == c; });
            if (e != std::end(kTextEscapes))
                out_ << '\\' << e->letter;
            else
                out_ << c;
        }
        out_ << "\"\n";
    }
    out_.flush();
}

void InputScriptWriter::Event(long long frame, const FingerEvent& e) {
    const bool lifting = e.kind == Kind::Up || e.kind == Kind::Cancel;
    if (!down_ && e.kind != Kind::Down) return;  // the input ignores it too
    const char* verb = e.kind == Kind::Up       ? "up"
                       : e.kind == Kind::Cancel ? "cancel"
                       : down_                  ? "move"  // a second press moves the finger
                                                : "down";
    out_ << frame << ' ' << verb;
    // A lift at the last written place goes out bare, as in "6 up", and the parser fills the place
    // in. A move always carries coordinates, because the parser demands them.
    if (!lifting || e.position != last_) {
        const Vec2 r = toReference_(e.position);
        out_ << ' ' << Text(r.x) << ' ' << Text(r.y);
    }
    out_ << '\n';
    down_ = !lifting;
    // Kept in screen pixels, before mapping, so the comparison above is between like units.
    last_ = e.position;
}

}  // namespace engine
