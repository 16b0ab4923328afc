/*
 * Drives LocalAndroid, which answers Java-style class look-ups, static fields and method calls for
 * a chosen API level, and checks results, error texts and traces. A test gets the activity from a
 * static field, asks it for the vibrator service and calls that object; a call that matches no
 * known signature throws a JavaException. Calls leave two traces that must agree: the bounded list
 * from Calls(), and lines in android.jsonl, where a short repeated cycle shrinks to a summary. The
 * last test covers how the API level is read from the environment.
 */
#include "services/local_android.h"

#include <gmock/gmock.h>

#include <cstdlib>

#include "tests/services/service_test.h"

namespace services_test {
namespace {

using namespace services::android;
using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class Android : public ServiceTest {
protected:
    // Makes two recorded calls, the currentActivity field and then getSystemService, so a test
    // that counts records or indexes into them has to allow for both. FindClass adds no record of
    // its own.
    ObjectRef Vibrator(LocalAndroid& os) {
        auto activity = os.GetStaticObject(os.FindClass(kEnginePlayerClass), "currentActivity");
        return ObjectResult(os.Call(activity, "getSystemService", {std::string("vibrator")}),
                            "getSystemService");
    }

    // The message of the JavaException `call` throws, or "" if it throws none.
    template <class F>
    static std::string JavaError(F&& call) {
        // Only JavaException is caught, so anything else thrown still fails the test. The message
        // is copied into the returned string before the exception object goes away.
        try {
            call();
        } catch (const JavaException& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(Android, AModernDeviceVibratesWithAOneShotEffect) {
    // 26 is the first API level with VibrationEffect; the old-device test below uses 25, the last
    // one without it.
    LocalAndroid os(26);
    EXPECT_EQ(os.GetStaticInt(os.FindClass("android.os.Build$VERSION"), "SDK_INT"), 26);
    auto effects = os.FindClass("android.os.VibrationEffect");
    EXPECT_EQ(os.GetStaticInt(effects, "DEFAULT_AMPLITUDE"), -1);
    auto vibrator = Vibrator(os);
    ASSERT_TRUE(vibrator);
    EXPECT_EQ(vibrator->className, "android.os.Vibrator");

    // The C++ type of each argument picks the Java type: int64_t is boxed as a long and int32_t as
    // an int. A bare literal would leave that choice to the compiler, and the signature might no
    // longer match.
    auto effect = os.CallStatic(effects, "createOneShot", {std::int64_t{20}, std::int32_t{-1}});
    auto result = os.Call(vibrator, "vibrate", {ObjectResult(effect, "createOneShot")});

    // vibrate returns void in Java, which shows up here as the monostate alternative.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(result));
    std::vector<std::string> members;
    for (const auto& call : os.Calls()) members.push_back(call.className + "." + call.member);
    // ElementsAre checks order as well as content, and the absence of extra entries: the two
    // FindClass calls above for Build$VERSION and VibrationEffect do not appear.
    EXPECT_THAT(
        members,
        ElementsAre("android.os.Build$VERSION.SDK_INT", "android.os.VibrationEffect.DEFAULT_AMPLITUDE",
                    "engine.android.Player.currentActivity", "android.app.Activity.getSystemService",
                    "android.os.VibrationEffect.createOneShot", "android.os.Vibrator.vibrate"));
}

TEST_F(Android, EveryCallIsAppendedWithItsBoxedArguments) {
    LocalAndroid os(26);
    auto vibrator = Vibrator(os);
    os.Call(vibrator, "vibrate", {std::int64_t{10}});

    const auto records = Records("android.jsonl");
    // Record 0 is the currentActivity look-up and record 1 getSystemService, both from Vibrator();
    // record 2 is the buzz itself.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1],
              json::parse(R"({"kind":"call","class":"android.app.Activity","member":"getSystemService",
                                         "arguments":[{"string":"vibrator"}]})"));
    EXPECT_EQ(records[2], json::parse(R"({"kind":"call","class":"android.os.Vibrator","member":"vibrate",
                                         "arguments":[{"long":10}]})"));
}

TEST_F(Android, ABuzzEveryFrameAddsOneSummaryLineNotALineAFrame) {
    LocalAndroid os(26);
    auto vibrator = Vibrator(os);
    auto effects = os.FindClass("android.os.VibrationEffect");
    // Each pass makes two calls in a fixed order, so the repeating cycle is two records long: 3600
    // frames give 7200 calls.
    for (int frame = 0; frame < 3600; ++frame) {
        auto effect = os.CallStatic(effects, "createOneShot", {std::int64_t{20}, std::int32_t{-1}});
        os.Call(vibrator, "vibrate", {ObjectResult(effect, "createOneShot")});
    }
    // The summary on disk may lag behind the count in memory, so it has to be flushed before the
    // file is read.
    services::FlushRepeatingRecords();  // as the game going to the background does
    const auto records = Records("android.jsonl");
    // The two look-ups, two buzzes written out, then the other 3598 counted.
    ASSERT_EQ(records.size(), 7u);
    // Records 0 and 1 are the look-ups, 2 and 4 createOneShot, 3 and 5 vibrate. An object argument
    // is recorded by its class name only, so the effect's duration shows only in the createOneShot
    // record.
    EXPECT_EQ(records[3], json::parse(R"({"kind":"call","class":"android.os.Vibrator","member":"vibrate",
                                         "arguments":[{"object":"android.os.VibrationEffect"}]})"));
    // "lines" is the length of the cycle and "records" the number of single records folded into
    // it: 7200 calls less the 4 written out is 7196, or 3598 frames of 2.
    EXPECT_EQ(records[6], json::parse(R"({"kind":"repeated","lines":2,"records":7196})"));
    // The calls kept in memory are the latest ones, as made.
    ASSERT_EQ(os.Calls().size(), LocalAndroid::kKeptCalls);
    // The loop ends on vibrate, so the last kept call is the buzz and the one before it the
    // createOneShot of the same frame.
    const BridgeCall& oneShot = os.Calls()[LocalAndroid::kKeptCalls - 2];
    EXPECT_EQ(oneShot.kind, BridgeCall::Kind::StaticMethod);
    EXPECT_EQ(oneShot.className + "." + oneShot.member, "android.os.VibrationEffect.createOneShot");
    EXPECT_EQ(oneShot.arguments, (Arguments{std::int64_t{20}, std::int32_t{-1}}));
    const BridgeCall& buzz = os.Calls().back();
    EXPECT_EQ(buzz.kind, BridgeCall::Kind::Method);
    EXPECT_EQ(buzz.className + "." + buzz.member, "android.os.Vibrator.vibrate");
    // The size is asserted first because the next line indexes the arguments; std::get would throw
    // if the argument were not an object.
    ASSERT_EQ(buzz.arguments.size(), 1u);
    EXPECT_EQ(std::get<ObjectRef>(buzz.arguments[0])->className, "android.os.VibrationEffect");
}

TEST_F(Android, AnOldDeviceHasNoVibrationEffects) {
    LocalAndroid os(25);
    EXPECT_EQ(os.GetStaticInt(os.FindClass("android.os.Build$VERSION"), "SDK_INT"), 25);
    // The class is missing at look-up already, so code for old devices has to check SDK_INT, or
    // catch this, before it touches the effects.
    EXPECT_EQ(JavaError([&] { os.FindClass("android.os.VibrationEffect"); }),
              "java.lang.ClassNotFoundException: android.os.VibrationEffect");
    auto vibrator = Vibrator(os);
    // vibrate(long) works at this level too. Only the overload that takes an effect depends on the
    // newer class.
    EXPECT_NO_THROW(os.Call(vibrator, "vibrate", {std::int64_t{10}}));
    // The signature in the message is built from the argument's own class, here the vibrator
    // passed to itself.
    EXPECT_EQ(JavaError([&] { os.Call(vibrator, "vibrate", {vibrator}); }),
              "java.lang.NoSuchMethodError: android.os.Vibrator.vibrate(android.os.Vibrator)");
}

TEST_F(Android, WrongCallsFailAsTheRuntimeWouldAndAreStillRecorded) {
    LocalAndroid os(26);
    auto vibrator = Vibrator(os);
    auto effects = os.FindClass("android.os.VibrationEffect");
    // The calls are stored as closures and run only in the loop below, so each one throws inside
    // JavaError and not while the table is being built.
    struct Case {
        std::function<void()> call;
        std::string error;
    };
    // The order matters at the end: the call on a null object has to stay last, because the check
    // after the loop looks at the latest recorded call.
    const std::vector<Case> cases = {
        {[&] { os.FindClass("android.os.Nothing"); }, "java.lang.ClassNotFoundException: android.os.Nothing"},
        {[&] { os.GetStaticInt(effects, "MAX_AMPLITUDE"); },
         "java.lang.NoSuchFieldError: android.os.VibrationEffect.MAX_AMPLITUDE"},
        {[&] { os.GetStaticInt(os.FindClass(kEnginePlayerClass), "currentActivity"); },
         "java.lang.NoSuchFieldError: engine.android.Player.currentActivity is not an int"},
        // A boxed int does not reach vibrate(long).
        {[&] { os.Call(vibrator, "vibrate", {std::int32_t{10}}); },
         "java.lang.NoSuchMethodError: android.os.Vibrator.vibrate(int)"},
        {[&] { os.Call(vibrator, "cancel", {}); },
         "java.lang.NoSuchMethodError: android.os.Vibrator.cancel()"},
        {[&] {
             // Both arguments are longs here, while createOneShot takes a long and an int. Nothing
             // is narrowed, though -1 would fit.
             os.CallStatic(effects, "createOneShot", {std::int64_t{20}, std::int64_t{-1}});
         },
         "java.lang.NoSuchMethodError: android.os.VibrationEffect.createOneShot(long,long)"},
        {[&] {
             // The signature matches from here on, so the values are what is refused: a duration
             // of 0 is just below the smallest allowed.
             os.CallStatic(effects, "createOneShot", {std::int64_t{0}, std::int32_t{-1}});
         },
         "java.lang.IllegalArgumentException: timing must be positive, got 0"},
        {[&] {
             // 0 and 256 lie just outside 1..255 on either side, and -1 (DEFAULT_AMPLITUDE) is the
             // one value accepted outside that range.
             os.CallStatic(effects, "createOneShot", {std::int64_t{20}, std::int32_t{0}});
         },
         "java.lang.IllegalArgumentException: amplitude must be DEFAULT_AMPLITUDE or 1..255, got 0"},
        {[&] {
             os.CallStatic(effects, "createOneShot", {std::int64_t{20}, std::int32_t{256}});
         },
         "java.lang.IllegalArgumentException: amplitude must be DEFAULT_AMPLITUDE or 1..255, got 256"},
        {[&] { os.Call(nullptr, "vibrate", {std::int64_t{10}}); },
         "java.lang.NullPointerException: vibrate called on a null object"},
    };
    for (const auto& c : cases) EXPECT_EQ(JavaError(c.call), c.error);

    // A call without a target has no class to name, so it is recorded under "null" even though it
    // threw.
    EXPECT_EQ(os.Calls().back().className, "null");
    // One line per kept call holds only while no cycle repeats, since a summary would make the
    // file shorter, and while the calls still fit within kKeptCalls.
    EXPECT_EQ(Records("android.jsonl").size(), os.Calls().size());
}

// Calls that differ from recent ones in one part (a value, a boxed type, an object's class, null,
// the class called, a static call) are recorded and dispatched as themselves, round after round.
TEST_F(Android, EachCallAmongRepeatedOnesIsRecordedAndDispatchedAsItself) {
    LocalAndroid os(26);
    std::vector<std::int64_t> buzzes;
    // Collects the durations that really reach the vibrator, so that recording and dispatch can be
    // checked separately.
    os.SetBuzzer([&](std::int64_t milliseconds) { buzzes.push_back(milliseconds); });
    auto activity = os.GetStaticObject(os.FindClass(kEnginePlayerClass), "currentActivity");
    auto vibrator = Vibrator(os);
    // Made once, before the counting starts, so that the cases below add only vibrate records. Its
    // 30 ms differs from the other durations and so can be told apart among the buzzes.
    auto effect = ObjectResult(os.CallStatic(os.FindClass("android.os.VibrationEffect"), "createOneShot",
                                             {std::int64_t{30}, std::int32_t{-1}}),
                               "createOneShot");
    struct Case {
        std::function<void()> call;
        std::string recorded;  // the record's kind, class and arguments
        std::string error;     // "" for none
    };
    // The argument is captured by value because the parameter is gone by the time the returned
    // closure runs; os and vibrator live in the test body and are captured by reference.
    const auto vibrate = [&](Argument argument) {
        return [&, argument] { os.Call(vibrator, "vibrate", {argument}); };
    };
    const std::string noSuch = "java.lang.NoSuchMethodError: android.os.Vibrator.vibrate";
    // Neighbouring cases differ in as little as possible: long 10, long 11, int 10 and the string
    // "10" would be mixed up by a comparison that ignored the value or the boxed type.
    const std::vector<Case> cases = {
        {vibrate(std::int64_t{10}), R"(call android.os.Vibrator [{"long":10}])", ""},
        {vibrate(std::int64_t{11}), R"(call android.os.Vibrator [{"long":11}])", ""},
        {vibrate(std::int32_t{10}), R"(call android.os.Vibrator [{"int":10}])", noSuch + "(int)"},
        {vibrate(effect), R"(call android.os.Vibrator [{"object":"android.os.VibrationEffect"}])", ""},
        {vibrate(ObjectRef{}), R"(call android.os.Vibrator [{"object":"null"}])",
         noSuch + "(java.lang.Object)"},
        {vibrate(vibrator), R"(call android.os.Vibrator [{"object":"android.os.Vibrator"}])",
         noSuch + "(android.os.Vibrator)"},
        {vibrate(std::string("10")), R"(call android.os.Vibrator [{"string":"10"}])",
         noSuch + "(java.lang.String)"},
        {[&] { os.Call(activity, "vibrate", {std::int64_t{10}}); },
         R"(call android.app.Activity [{"long":10}])",
         "java.lang.NoSuchMethodError: android.app.Activity.vibrate(long)"},
        {[&] { os.CallStatic({"android.os.Vibrator"}, "vibrate", {std::int64_t{10}}); },
         R"(static_call android.os.Vibrator [{"long":10}])", ""},
    };
    // The set-up above has written records already; they are counted here instead of assumed, and
    // skipped below.
    const std::size_t before = Records("android.jsonl").size();
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round)
        for (const auto& c : cases) EXPECT_EQ(JavaError(c.call), c.error);

    // Four of the nine cases get through in each round: long 10, long 11, the 30 ms effect and the
    // static call with 10. Three rounds make 12 buzzes, and the five refused calls add none.
    EXPECT_EQ(buzzes, (std::vector<std::int64_t>{10, 11, 30, 10, 10, 11, 30, 10, 10, 11, 30, 10}));
    const auto records = Records("android.jsonl");
    // The nine cases come round three times and still give 27 separate lines, so a cycle of this
    // length is not folded into a summary.
    ASSERT_EQ(records.size(), before + kRounds * cases.size());
    for (std::size_t i = 0; i < kRounds * cases.size(); ++i) {
        const auto& record = records[before + i];
        EXPECT_EQ(record["member"], "vibrate");
        // Joins kind, class and arguments into the form used in the table; the remainder of i by
        // the number of cases finds the matching row, so i = 10 is checked against row 1.
        EXPECT_EQ(record["kind"].get<std::string>() + " " + record["class"].get<std::string>() + " " +
                      record["arguments"].dump(),
                  cases[i % cases.size()].recorded)
            << "call " << i;
    }
}

TEST_F(Android, AServiceTheDeviceLacksIsNull) {
    LocalAndroid os(26);
    auto activity = os.GetStaticObject(os.FindClass(kEnginePlayerClass), "currentActivity");
    // An unknown service name gives a null object and no exception, so a caller has to test the
    // result before calling anything on it.
    EXPECT_EQ(ObjectResult(os.Call(activity, "getSystemService", {std::string("audio")}), "getSystemService"),
              nullptr);
}

TEST_F(Android, TheApiLevelComesFromTheEnvironmentWhenItIsAPositiveNumber) {
    struct Case {
        const char* text;  // null: unset
        int level;
        bool logged;
    };
    // Unset and empty both mean the default of 26 and are not logged. Text that is no number, is
    // not positive or has something after the digits also falls back to 26, but leaves one log
    // line.
    for (const auto& c :
         {Case{nullptr, 26, false}, Case{"", 26, false}, Case{"25", 25, false}, Case{"33", 33, false},
          Case{"abc", 26, true}, Case{"0", 26, true}, Case{"-4", 26, true}, Case{"30x", 26, true}}) {
        // The third argument of setenv allows overwriting; without it the value from the previous
        // case would stay.
        if (c.text)
            setenv("CARPET_ANDROID_API_LEVEL", c.text, 1);
        else
            unsetenv("CARPET_ANDROID_API_LEVEL");
        // Cleared for each case, so the count below covers this one reading only.
        log.Clear();
        EXPECT_EQ(ApiLevelSetting(), c.level) << (c.text ? c.text : "unset");
        ASSERT_EQ(log.Lines().size(), c.logged ? 1u : 0u) << (c.text ? c.text : "unset");
        // Lines()[0] exists only when something was logged.
        if (c.logged) {
            EXPECT_THAT(log.Lines()[0], HasSubstr("CARPET_ANDROID_API_LEVEL"));
        }
    }
    // The environment belongs to the whole process, and the last case leaves "30x" behind, which
    // later tests would otherwise read.
    unsetenv("CARPET_ANDROID_API_LEVEL");
}

}  // namespace
}  // namespace services_test
