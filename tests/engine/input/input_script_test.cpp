/*
 * Checks the text form of recorded input in both directions: parsing a script into finger events,
 * frame durations, application events and typed texts, and writing such a script from a running
 * input. The parse tests compare whole results and exact error messages. The play tests add an
 * InputScriptPlayer to Input as a source and look at the touches a TouchRecorder kept for each
 * frame. InputScriptWriter is fed from the input's tap and the engine's application listener, and
 * the round trip joins both directions: a recorded session must replay with equal touches, notices
 * and frame times.
 */
#include "engine/input/input_script.h"

#include <gtest/gtest.h>

#include <numeric>
#include <sstream>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/finger_queue.h"
#include "engine/input/input.h"
#include "engine/platform/headless/headless_platform.h"
#include "tests/engine/input/touch_recorder.h"

using engine::FingerEvent;
using engine::Input;
using engine::InputScript;
using engine::ScriptedEvent;
using engine::TouchPhase;
using engine::Vec2;
using testing_support::TouchRecorder;
using Kind = FingerEvent::Kind;

namespace {

// The name given here is what the parser puts in front of its error messages, and the bad-line
// tests expect it there.
InputScript Parse(const std::string& text) {
    std::istringstream in(text);
    return engine::ParseInputScript(in, "s.txt");
}

// The text mixes a carriage return at a line's end, tabs, doubled and trailing spaces, indentation
// and an exponent, none of which may change what a line means. Its escapes pass through two
// layers: C++ first turns \\n into a backslash and an n, which the script parser then turns into a
// line break.
TEST(InputScriptParse, ReadsEveryFormAndSkipsCommentsAndBlankLines) {
    const InputScript s = Parse(
        "# a tap on the shop button\n"
        "\n"
        "0 dt 0.0166666675\r\n"
        "   # indented comment\n"
        "2 down 375 667.5\n"
        "2 move 1e2 -3.25\n"
        "4\tmove  12.5   14\n"
        "4 up\n"
        "6 down 1 2\n"
        "7 cancel 3 4\n"
        "7 pause\n"
        "7 focus  lost\n"
        "8 focus gained\n"
        "8 resume\n"
        "9 dt 0.25\n"
        "9 text \"hi \\\"you\\\" \\\\ \\n\\b\\t\"  \n");
    // Events stay in the order of their lines, also within a frame: at frame 4 the move has to
    // come before the lift, because the lift takes its position from it.
    const std::vector<ScriptedEvent> expected{
        {2, Kind::Down, {375, 667.5f}}, {2, Kind::Move, {100, -3.25f}},
        {4, Kind::Move, {12.5f, 14}},   {4, Kind::Up, {12.5f, 14}},  // lifted where it last was
        {6, Kind::Down, {1, 2}},        {7, Kind::Cancel, {3, 4}},
    };
    EXPECT_EQ(s.events, expected);
    // Only frames with a duration line get an entry, so a frame missing from this map has no
    // duration of its own.
    EXPECT_EQ(s.frameSeconds, (std::map<long long, float>{{0, 0.0166666675f}, {9, 0.25f}}));
    using A = engine::ApplicationEvent;
    EXPECT_EQ(s.applicationEvents,
              (std::vector<engine::ScheduledApplicationEvent>{
                  {7, A::Pause}, {7, A::FocusLost}, {8, A::FocusGained}, {8, A::Resume}}));
    EXPECT_EQ(s.texts, (std::vector<engine::ScriptedText>{{9, "hi \"you\" \\ \n\b\t"}}));
    // The count is the highest frame named plus one, here 9 + 1, and it is 0 for a script that
    // names none.
    EXPECT_EQ(s.frames, 10);  // a duration line counts as a frame of the script
    EXPECT_EQ(Parse("# nothing\n\n").frames, 0);
}

struct BadScript {
    std::string text;
    std::string message;  // without the "s.txt:" in front
};

// GoogleTest finds this by its name and argument type and shows the script's text for a failing
// case instead of the object's bytes.
void PrintTo(const BadScript& b, std::ostream* os) {
    *os << '"' << b.text << '"';
}

class InputScriptBadLine : public ::testing::TestWithParam<BadScript> {};

TEST_P(InputScriptBadLine, FailsWithTheFileTheLineAndWhatIsWrong) {
    try {
        Parse(GetParam().text);
        // Reached only when Parse returns normally, which would mean that the bad line was taken
        // as good. An exception of another type is not caught below and fails the test as well.
        ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "s.txt:" + GetParam().message);
    }
}

// Used when the frame number or the word after it fits no known form. The two constants below are
// for lines whose form is recognised but whose remaining words are wrong. They hold just the fixed
// part of a message; each case adds the quoted line itself.
const std::string kAny =
    "expected FRAME and then down X Y, move X Y, up, cancel, dt SECONDS, text \"TEXT\", pause, resume, focus "
    "lost or focus gained";
const std::string kText = "expected 'FRAME text \"TEXT\"' with the escapes \\\" \\\\ \\n \\b \\t";
const std::string kDown = "expected 'FRAME down X Y' with X and Y numbers";

// A case may need earlier good lines to set up a state, and its message then names the later line:
// a comment, a blank line and a duration put the bad line at 4. The highest frame allowed is one
// below the largest signed 64-bit number, so the frame count, one more, still fits; a number
// beyond that range is not read as a frame at all and gets the general message. Long lines are
// quoted up to 300 bytes: "0 dt " is 5 and 295 nines follow, while the full length given is 5 +
// 100000.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptBadLine,
    ::testing::Values(
        // Lines of no known form; the line number counts comments and blank lines.
        BadScript{"frobnicate", "1: " + kAny + ", got 'frobnicate'"},
        BadScript{"# start\n\n0 dt 0.1\n3 frobnicate 1 2", "4: " + kAny + ", got '3 frobnicate 1 2'"},
        BadScript{"1.5 down 1 2", "1: " + kAny + ", got '1.5 down 1 2'"},
        BadScript{"7", "1: " + kAny + ", got '7'"},
        BadScript{"0 Down 1 2", "1: " + kAny + ", got '0 Down 1 2'"},
        BadScript{"0 focus", "1: " + kAny + ", got '0 focus'"},
        BadScript{"0 pause now", "1: " + kAny + ", got '0 pause now'"},
        // The finger's forms with the wrong words after them.
        BadScript{"0 down 1", "1: " + kDown + ", got '0 down 1'"},
        BadScript{"0 down 1 2 3", "1: " + kDown + ", got '0 down 1 2 3'"},
        BadScript{"0 down 1 y", "1: " + kDown + ", got '0 down 1 y'"},
        BadScript{"0 down nan 2", "1: " + kDown + ", got '0 down nan 2'"},
        BadScript{"0 down 1,5 2", "1: " + kDown + ", got '0 down 1,5 2'"},
        BadScript{"0 down 1 2\n1 move 3",
                  "2: expected 'FRAME move X Y' with X and Y numbers, got '1 move 3'"},
        BadScript{"0 down 1 2\n1 up 3",
                  "2: expected 'FRAME up' or 'FRAME up X Y' with X and Y numbers, got '1 up 3'"},
        // Texts that are not one quoted string with known escapes.
        BadScript{"0 text", "1: " + kText + ", got '0 text'"},
        BadScript{"0 text hi", "1: " + kText + ", got '0 text hi'"},
        BadScript{"0 text \"", "1: " + kText + ", got '0 text \"'"},
        BadScript{"0 text \"a\" b", "1: " + kText + ", got '0 text \"a\" b'"},
        BadScript{"0 text \"a\"b\"", "1: " + kText + ", got '0 text \"a\"b\"'"},
        BadScript{"0 text \"\\q\"", "1: " + kText + ", got '0 text \"\\q\"'"},
        BadScript{"0 text \"a\\\"", "1: " + kText + ", got '0 text \"a\\\"'"},
        // The finger's state.
        BadScript{"0 move 1 2", "1: 'move' with no finger down"},
        BadScript{"0 up", "1: 'up' with no finger down"},
        BadScript{"0 down 1 2\n1 up\n2 cancel", "3: 'cancel' with no finger down"},
        BadScript{"0 down 1 2\n1 move 3 4\n2 down 5 6",
                  "3: 'down' while the finger is down (it went down on line 1)"},
        // The application's state.
        BadScript{"0 pause\n1 pause", "2: 'pause' while paused"},
        BadScript{"0 resume", "1: 'resume' while not paused"},
        BadScript{"0 focus lost\n0 focus lost", "2: 'focus lost' while the focus is lost"},
        BadScript{"0 focus gained", "1: 'focus gained' while focused"},
        // Frame numbers.
        BadScript{"5 dt 0.1\n3 down 1 2", "2: frame 3 comes after frame 5: frames never go back"},
        BadScript{"-1 down 1 2", "1: frame -1: frames count from 0"},
        BadScript{"9223372036854775807 pause",
                  "1: frame 9223372036854775807: the last frame a script can name is 9223372036854775806"},
        BadScript{"9223372036854775808 pause", "1: " + kAny + ", got '9223372036854775808 pause'"},
        // Durations.
        BadScript{
            "0 dt 0",
            "1: expected 'FRAME dt SECONDS' with SECONDS a number above 0 and at most 600, got '0 dt 0'"},
        BadScript{
            "0 dt -0.5",
            "1: expected 'FRAME dt SECONDS' with SECONDS a number above 0 and at most 600, got '0 dt -0.5'"},
        BadScript{"0 dt",
                  "1: expected 'FRAME dt SECONDS' with SECONDS a number above 0 and at most 600, got '0 dt'"},
        BadScript{"0 dt 600.001",
                  "1: expected 'FRAME dt SECONDS' with SECONDS a number above 0 and at most 600, got '0 dt "
                  "600.001'"},
        BadScript{"0 dt 100000",
                  "1: expected 'FRAME dt SECONDS' with SECONDS a number above 0 and at most 600, got '0 dt "
                  "100000'"},
        // What reaches the terminal of a line is printable text, and a few hundred bytes of it.
        BadScript{"0 \x1b[2J\xc2\x9b", "1: " + kAny + ", got '0 \\x1b[2J\\xc2\\x9b'"},
        BadScript{"0 dt " + std::string(100000, '9'),
                  "1: expected 'FRAME dt SECONDS' with SECONDS a number above 0 and at most 600, got '0 dt " +
                      std::string(295, '9') + "... (100005 bytes)'"},
        BadScript{
            "0 dt inf",
            "1: expected 'FRAME dt SECONDS' with SECONDS a number above 0 and at most 600, got '0 dt inf'"},
        BadScript{"0 dt 0.1\n0 down 1 2\n0 dt 0.2",
                  "3: a second duration for frame 0 (the first is on line 1)"}));

TEST(InputScriptLoad, AMissingFileIsNamed) {
    try {
        engine::LoadInputScript("/no/such/script.txt");
        ADD_FAILURE() << "loaded";
    } catch (const std::invalid_argument& e) {
        // The end of the message is the system's own wording for a missing file, so this
        // comparison holds on platforms that word it this way.
        EXPECT_EQ(std::string(e.what()), "/no/such/script.txt: cannot be read: No such file or directory");
    }
}

// A script played into the engine's input, one frame at a time.
class InputScriptPlay : public ::testing::Test {
protected:
    void SetUp() override {
        input = &e.AddSystem<Input>();
        // Added before the first step, so frames[n] in the recorder holds the touches of frame n.
        recorder = &e.CreateScene("test").CreateObject("recorder").AddComponent<TouchRecorder>();
    }
    void Frames(int n) {
        // Uses the headless platform's fixed frame time; this player goes by frame numbers, so the
        // length of a frame does not shift its events.
        for (int i = 0; i < n; ++i) e.Step(engine::HeadlessPlatform::kFrameSeconds);
    }

    engine::Engine e;
    Input* input = nullptr;
    TouchRecorder* recorder = nullptr;
};

TEST_F(InputScriptPlay, EventsArriveInTheirFramesMappedWhenDelivered) {
    float scale = 1;  // the screen's pixels per reference pixel, which may change while playing
    const InputScript s = Parse("2 down 10 20\n4 move 30 20\n4 move 40 30\n6 up\n");
    // The mapping holds scale by reference and runs at delivery. Raising the scale to 2 after
    // frame 2 therefore leaves the press at (10, 20), while the later move to (40, 30) lands at
    // (80, 60).
    auto player = std::make_shared<engine::InputScriptPlayer>(s.events, [&](Vec2 r) { return r * scale; });
    input->AddSource(player);

    Frames(3);  // frames 0 to 2
    // Asserted rather than expected where the next lines index into the frame, since reading a
    // touch that is not there would be undefined.
    ASSERT_EQ(recorder->frames[1].size(), 0u);
    ASSERT_EQ(recorder->frames[2].size(), 1u);
    EXPECT_EQ(recorder->frames[2][0].phase, TouchPhase::Began);
    EXPECT_EQ(recorder->frames[2][0].position, (Vec2{10, 20}));
    scale = 2;
    Frames(4);  // frames 3 to 6
    using P = TouchPhase;
    // These are frames 2 to 6. The two moves of frame 4 show as a single Moved, and the frames
    // without events show Stationary.
    EXPECT_EQ(recorder->Phases(0),
              (std::vector<P>{P::Began, P::Stationary, P::Moved, P::Stationary, P::Ended}));
    EXPECT_EQ(recorder->frames[4][0].position, (Vec2{80, 60}));  // the frame's last move, at the new scale
    // The lift gives no position, so it takes the last reference point, (40, 30), and goes through
    // the same mapping.
    EXPECT_EQ(recorder->frames[6][0].position, (Vec2{80, 60}));
    // The lift was the last event, so nothing is left to deliver.
    EXPECT_TRUE(player->Finished());
}

TEST(InputTap, TellsEachFramesNumberDurationAndDrainedEventsOnce) {
    engine::Engine e;
    Input& input = e.AddSystem<Input>();
    auto queue = std::make_shared<engine::FingerQueue>();
    input.AddSource(queue);
    std::vector<std::pair<long long, float>> frames;
    std::vector<std::vector<FingerEvent>> told;
    std::vector<std::string> typed;
    // The tap is told what was drained in a frame, which can differ from the touches shown in that
    // frame. A recorder needs the drained events, because the input makes the same touches from
    // them again on replay.
    input.SetTap(
        [&](long long frame, float seconds, const std::vector<FingerEvent>& events, std::string_view text) {
            frames.emplace_back(frame, seconds);
            told.push_back(events);
            typed.emplace_back(text);
        });
    queue->FingerDown(0, {1, 1});
    queue->FingerUp(0, {2, 1});  // held back to the next frame by the input, told now
    input.AddText("ok\b");
    e.Step(0.02f);
    e.Step(0.03f);
    EXPECT_EQ(frames, (std::vector<std::pair<long long, float>>{{0, 0.02f}, {1, 0.03f}}));
    EXPECT_EQ(typed, (std::vector<std::string>{"ok\b", ""}));
    ASSERT_EQ(told[0].size(), 2u);
    EXPECT_EQ(told[0][1].kind, Kind::Up);
    // The second frame drains nothing, yet the touch ends in it: the lift drained in frame 0 was
    // held back until now.
    EXPECT_TRUE(told[1].empty());
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

// What a writer writes, read back.
InputScript WrittenAndRead(const std::function<void(engine::InputScriptWriter&)>& write) {
    // One stream serves both ways: the writer fills it and the parser then reads it from the
    // start.
    std::stringstream text;
    // Shrinks by 3 and turns the y axis over, so the screen point (9, 9) is written as (3, 1331).
    // A writer that skipped the mapping or mixed up the axes would fail the comparison.
    engine::InputScriptWriter writer(text, [](Vec2 screen) {
        return Vec2{screen.x / 3, 1334 - screen.y / 3};
    });
    write(writer);
    return engine::ParseInputScript(text, "record");
}

TEST(InputScriptWriter, WritesWhatTheInputMadeOfTheEventsExactly) {
    auto ev = [](Kind k, int finger, Vec2 p) { return FingerEvent{k, finger, p}; };
    const float odd = 1.f / 3;  // a duration with no short decimal form
    const InputScript s = WrittenAndRead([&](engine::InputScriptWriter& w) {
        // The parser refuses a move or a lift with no finger down and a second press while one is
        // down. The writer therefore has to drop or convert such events, or its own output could
        // not be read back.
        w.Frame(0, odd, {ev(Kind::Move, 0, {5, 5}), ev(Kind::Up, 0, {5, 5})});  // no finger down: ignored
        // Script lines carry no finger number, so a second finger has no way to be told apart from
        // the first.
        w.Frame(1, 0.02f, {ev(Kind::Down, 0, {10, 700}), ev(Kind::Down, 2, {1, 1})});  // finger 2 left out
        w.Frame(2, 0.0166666675f, {ev(Kind::Down, 0, {11, 701.1f})});  // pressed again: a move
        w.Frame(3, 0.25f, {ev(Kind::Up, 0, {11, 701.1f})});
        // Frame 4 is skipped on purpose: numbers may jump, and the script then has no line for the
        // gap. The lift differs from the press point, so its position has to be written out.
        w.Frame(5, 0.01f, {ev(Kind::Down, 0, {4, 4}), ev(Kind::Up, 0, {7, 8})});  // lifted elsewhere
        w.Application(engine::ApplicationEvent::FocusLost);                       // before frame 6
        w.Frame(6, 0.01f, {ev(Kind::Down, 0, {9, 9}), ev(Kind::Cancel, 0, {9, 9})});
        w.Application(engine::ApplicationEvent::Pause);  // no frame follows
    });
    // Repeats the writer's mapping with the same float arithmetic, so that the positions can be
    // compared exactly.
    auto ref = [](Vec2 p) { return Vec2{p.x / 3, 1334 - p.y / 3}; };
    const std::vector<ScriptedEvent> expected{
        {1, Kind::Down, ref({10, 700})}, {2, Kind::Move, ref({11, 701.1f})}, {3, Kind::Up, ref({11, 701.1f})},
        {5, Kind::Down, ref({4, 4})},    {5, Kind::Up, ref({7, 8})},         {6, Kind::Down, ref({9, 9})},
        {6, Kind::Cancel, ref({9, 9})},
    };
    // There is no tolerance here or for the durations: the writer has to print enough digits for
    // each float to read back as the same value, including a third.
    EXPECT_EQ(s.events, expected);
    EXPECT_EQ(s.frameSeconds,
              (std::map<long long, float>{
                  {0, odd}, {1, 0.02f}, {2, 0.0166666675f}, {3, 0.25f}, {5, 0.01f}, {6, 0.01f}}));
    // The last frame written is 6, so the count is 7 even though frame 4 has no line.
    EXPECT_EQ(s.frames, 7);
    // An application event takes the number of the next frame written. The focus loss gets 6,
    // while the pause at the end has no frame to belong to and is left out.
    EXPECT_EQ(s.applicationEvents,
              (std::vector<engine::ScheduledApplicationEvent>{{6, engine::ApplicationEvent::FocusLost}}));
}

// The application events a component is told, with the frame they came before, and the text
// typed in each frame.
class NoticeLog : public engine::Cloneable<NoticeLog> {
public:
    std::vector<std::string> lines;
    void OnApplicationPause(bool paused) override { Log(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { Log(focused ? "focus gained" : "focus lost"); }
    void Update() override {
        // The input shows a text for a single frame, so reading it on each update logs it once,
        // under the frame in which it showed.
        const std::string& typed = engine().GetSystem<Input>()->TextThisFrame();
        if (!typed.empty()) Log(("typed " + typed).c_str());
    }

private:
    // The frame number is part of the line, so a notice that arrives a frame early or late in the
    // replay makes the logs differ.
    void Log(const char* what) { lines.push_back(std::to_string(engine::Time::frameCount()) + " " + what); }
};

// A session of a platform's fingers and notices with uneven frames, recorded through the taps,
// replays headless to the same touches and notices in the same frames with the same frame times.
TEST(InputScriptRoundTrip, ARecordedSessionReplaysToTheSameTouches) {
    struct Run {
        // Has to stay the first member: the references below are bound in order of declaration and
        // point into this engine.
        engine::Engine e;
        Input& input = e.AddSystem<Input>();
        TouchRecorder& touches = e.CreateScene("test").CreateObject("r").AddComponent<TouchRecorder>();
        NoticeLog& notices = touches.gameObject().AddComponent<NoticeLog>();
        std::vector<float> seconds;
        Run() {
            // The tap holds this object's address, so a Run has to stay where it was built.
            input.SetTap([this](long long, float s, const std::vector<FingerEvent>&, std::string_view) {
                seconds.push_back(s);
            });
        }
    };
    // Declared outside the block, like the three results below, because the live run is gone by
    // the time the replay reads them.
    std::stringstream text;
    auto identity = [](Vec2 p) { return p; };
    std::vector<std::vector<engine::Touch>> recorded;
    std::vector<float> recordedSeconds;
    std::vector<std::string> recordedNotices;
    {
        Run live;
        auto queue = std::make_shared<engine::FingerQueue>();
        live.input.AddSource(queue);
        engine::InputScriptWriter writer(text, identity);
        // Takes the place of the tap set in Run's constructor, so it has to collect the frame
        // times itself besides feeding the writer.
        live.input.SetTap(
            [&](long long frame, float s, const std::vector<FingerEvent>& events, std::string_view typed) {
                writer.Frame(frame, s, events, typed);
                live.seconds.push_back(s);
            });
        // Pauses and focus changes do not pass through the input's tap; without this listener the
        // script would lack them.
        live.e.SetApplicationListener([&](engine::ApplicationEvent e) { writer.Application(e); });
        // The session has a drag from frame 3 to 20, a tap within frame 25, and a press at 28 that
        // is cancelled at 30. What is queued or notified in a pass comes before its step and so
        // belongs to frame f.
        for (int f = 0; f < 40; ++f) {
            if (f == 3) queue->FingerDown(0, {100, 200});
            if (f > 3 && f < 20) queue->FingerMove(0, {100.f + f * 7.3f, 200.f - f * 1.1f});
            if (f == 20) queue->FingerUp(0, {300, 100});
            // Both events are drained in frame 25 while the lift shows in 26. The script has to
            // keep them together in 25, so that the replaying input holds the lift back in the
            // same way.
            if (f == 25) queue->FingerDown(0, {50, 50}), queue->FingerUp(0, {50, 50});  // a tap in one frame
            if (f == 28) queue->FingerDown(0, {60, 60});
            if (f == 30)
                queue->FingerCancel(0, {60, 60}), live.e.SetApplicationFocus(false);  // as a window does
            if (f == 26) live.input.AddText("Jo \"Q\"\\\b\n");                        // every escape
            if (f == 33) live.e.SetApplicationPaused(true);
            if (f == 36) live.e.SetApplicationFocus(true), live.e.SetApplicationPaused(false);
            // Durations cycle through nine values from 0.011 to 0.0166 s, so a replay at a fixed
            // frame time would not match.
            live.e.Step(0.011f + 0.0007f * static_cast<float>(f % 9));
        }
        recorded = live.touches.frames;
        recordedSeconds = live.seconds;
        recordedNotices = live.notices.lines;
    }
    const InputScript script = engine::ParseInputScript(text, "record");
    Run replay;
    // The player delivers the fingers and also the texts, through a callback into the same input.
    // Durations and application events go to the platform instead, which has to be given both
    // before the loop starts.
    replay.input.AddSource(std::make_shared<engine::InputScriptPlayer>(
        script.events, identity, script.texts, [&](std::string_view t) { replay.input.AddText(t); }));
    engine::HeadlessPlatform platform;
    platform.SetFrameDurations(script.frameSeconds);
    platform.SetApplicationEvents(script.applicationEvents);
    const std::int64_t startMillis = engine::WallClock::NowMillis();
    // The loop returns the number of frames it ran, which must equal the 40 steps of the live
    // session.
    EXPECT_EQ(engine::RunFrameLoop(replay.e, platform, script.frames), 40);

    EXPECT_EQ(replay.seconds, recordedSeconds);
    EXPECT_EQ(replay.notices.lines, recordedNotices);
    // The typed text at 26, focus lost at 30, the pause at 33, and focus and resume at 36. The
    // fixed count keeps two empty logs from passing as equal.
    EXPECT_EQ(recordedNotices.size(), 5u);
    const double played = std::accumulate(recordedSeconds.begin(), recordedSeconds.end(), 0.0);
    // The wall clock follows played time, not the time the test takes. The 40 frames add up to 40
    // x 0.011 + 150 x 0.0007 = 0.545 s, so about 545 ms must have passed; the margin is for whole
    // milliseconds.
    EXPECT_NEAR(static_cast<double>(engine::WallClock::NowMillis() - startMillis), played * 1000, 1);
    // The sizes are asserted first, as the loops index both recordings with the same numbers.
    ASSERT_EQ(replay.touches.frames.size(), recorded.size());
    for (std::size_t f = 0; f < recorded.size(); ++f) {
        ASSERT_EQ(replay.touches.frames[f].size(), recorded[f].size()) << "frame " << f;
        for (std::size_t i = 0; i < recorded[f].size(); ++i) {
            const engine::Touch &a = replay.touches.frames[f][i], &b = recorded[f][i];
            EXPECT_EQ(a.phase, b.phase) << "frame " << f;
            // Exact equality is possible because positions go through the identity mapping and the
            // durations read back unchanged.
            EXPECT_EQ(a.position, b.position) << "frame " << f;
            EXPECT_EQ(a.deltaTime, b.deltaTime) << "frame " << f;
        }
    }
}

}  // namespace
