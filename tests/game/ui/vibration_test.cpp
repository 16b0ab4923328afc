/*
 * Runs Vibration::Short over a local Android bridge and compares the OS calls it leads to, written
 * out as text, with two expected sequences. Install puts a device of a chosen API level behind the
 * bridge, Short makes its calls through it, and Calls reads them back from that device. The back
 * end is chosen at the first Short after an install and then kept, so a test installs a device
 * before it vibrates. OddDevice makes single bridge calls fail or answer differently, which shows
 * the errors that are logged and those that reach the caller.
 */
#include "game/ui/vibration.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "game/config/settings.h"
#include "services/local_android.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace services::android;
using Tarnwick::Utils::Config::Settings;
using Tarnwick::Utils::Helpers::ImpactFeedback;
using Tarnwick::Utils::Helpers::Vibration;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// "android.os.Vibrator.vibrate(10L)": one OS call as Java would write it.
std::string Text(const BridgeCall& call) {
    // One overload for each kind of argument. The L sets a 64-bit number apart from a 32-bit one,
    // and an object shows only its class name, so the text of vibrate does not tell which effect
    // it was given.
    struct {
        std::string operator()(std::int32_t v) const { return std::to_string(v); }
        std::string operator()(std::int64_t v) const { return std::to_string(v) + "L"; }
        std::string operator()(const std::string& v) const { return "\"" + v + "\""; }
        std::string operator()(const ObjectRef& o) const { return o ? o->className : "null"; }
    } argument;
    std::string text = call.className + "." + call.member;
    if (call.kind == BridgeCall::Kind::StaticField) return text;
    text += "(";
    for (std::size_t i = 0; i < call.arguments.size(); ++i) {
        if (i) text += ", ";
        text += std::visit(argument, call.arguments[i]);
    }
    return text + ")";
}

// The sequence below API 26: one vibration given just by its length in milliseconds.
const std::vector<std::string> kOldDevice = {
    "android.os.Build$VERSION.SDK_INT",
    "engine.android.Player.currentActivity",
    "android.app.Activity.getSystemService(\"vibrator\")",
    "android.os.Vibrator.vibrate(10L)",
};
// The sequence from API 26 on, where Android has VibrationEffect. The first four entries happen
// once, when the back end is chosen; the last two are repeated for each vibration.
const std::vector<std::string> kNewDevice = {
    "android.os.Build$VERSION.SDK_INT",
    "engine.android.Player.currentActivity",
    "android.app.Activity.getSystemService(\"vibrator\")",
    "android.os.VibrationEffect.DEFAULT_AMPLITUDE",
    "android.os.VibrationEffect.createOneShot(20L, -1)",
    "android.os.Vibrator.vibrate(android.os.VibrationEffect)",
};

class VibrationTest : public ::testing::Test {
protected:
    // Settings is one object for the whole process, so this undoes a switch left off by an earlier
    // test. Members are built before this body runs, so the temporary data directory is already
    // there.
    VibrationTest() { Settings::Instance().LoadDefaults(); }
    ~VibrationTest() override {
        AndroidBridge::SetInstance(nullptr);
        engine::MainThread::Clear();
    }

    // Returns the device as its own type, so a test can set OddDevice's flags, while os keeps it
    // as the base for Calls. A new device begins with an empty list of calls.
    template <class Device = LocalAndroid>
    std::shared_ptr<Device> Install(int apiLevel) {
        auto device = std::make_shared<Device>(apiLevel);
        AndroidBridge::SetInstance(device);
        os = device;
        return device;
    }

    std::vector<std::string> Calls() const {
        std::vector<std::string> texts;
        for (const auto& call : os->Calls()) texts.push_back(Text(call));
        return texts;
    }
    static void SetEnabled(bool on) { Settings::Instance().setValue("vibration_enabled", on); }

    testing_support::TempDataDir data;
    engine::Log::Capture log;
    std::shared_ptr<LocalAndroid> os;
};

TEST_F(VibrationTest, TheApiLevelChoosesTheOsCall) {
    struct Case {
        int apiLevel;
        const std::vector<std::string>& calls;
    };
    // 25 and 26 are the two sides of the change. Each new device must get the full sequence, so a
    // back end chosen for the device before it is not carried over.
    for (const auto& c :
         {Case{19, kOldDevice}, Case{25, kOldDevice}, Case{26, kNewDevice}, Case{34, kNewDevice}}) {
        Install(c.apiLevel);
        Vibration::Short();
        EXPECT_THAT(Calls(), ElementsAreArray(c.calls)) << "API " << c.apiLevel;
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(VibrationTest, SwitchedOffNothingVibratesAndSwitchingOnReusesTheBackEnd) {
    Install(26);
    SetEnabled(false);
    Vibration::Short();
    Vibration::Short(ImpactFeedback::Heavy);
    // The back end is still chosen on first use, as the class starts up whatever the setting.
    EXPECT_THAT(Calls(), ElementsAreArray(kNewDevice.begin(), kNewDevice.end() - 2));

    SetEnabled(true);
    Vibration::Short();
    Vibration::Short();
    const auto calls = Calls();
    // Skips the four calls made while switched off. Two vibrations then add two calls each, with
    // no second lookup of the vibrator.
    EXPECT_THAT(std::vector(calls.begin() + 4, calls.end()),
                ElementsAre(kNewDevice[4], kNewDevice[5], kNewDevice[4], kNewDevice[5]));
}

TEST_F(VibrationTest, TheFeedbackStrengthDoesNotChangeTheVibration) {
    Install(26);
    Vibration::Short();
    const auto first = Calls();
    for (auto feedback : {ImpactFeedback::Light, ImpactFeedback::Medium, ImpactFeedback::Heavy}) {
        Vibration::Short(feedback);
        const auto calls = Calls();
        EXPECT_EQ(std::vector(calls.end() - 2, calls.end()), std::vector(first.end() - 2, first.end()));
    }
}

// A device whose effects fail, or that reports no default amplitude.
struct OddDevice : LocalAndroid {
    using LocalAndroid::LocalAndroid;
    // Creating the effect is a static call, so this makes it fail before anything is vibrated.
    Value CallStatic(const ClassRef& c, const std::string& method, const Arguments& arguments) override {
        if (failEffects) throw JavaException("java.lang.IllegalStateException: no haptics");
        return LocalAndroid::CallStatic(c, method, arguments);
    }
    Value Call(const ObjectRef& object, const std::string& method, const Arguments& arguments) override {
        // Limited to vibrate, since getSystemService also comes through here and has to work for a
        // back end to be chosen.
        if (failVibrate && method == "vibrate")
            throw JavaException("java.lang.SecurityException: no permission");
        return LocalAndroid::Call(object, method, arguments);
    }
    std::int32_t GetStaticInt(const ClassRef& c, const std::string& field) override {
        // The base is asked first even when its answer is replaced, so the read still counts among
        // the calls and createOneShot stays at index 4.
        const auto value = LocalAndroid::GetStaticInt(c, field);
        return field == "DEFAULT_AMPLITUDE" && zeroAmplitude ? 0 : value;
    }
    ObjectRef GetStaticObject(const ClassRef& c, const std::string& field) override {
        if (noActivity) throw JavaException("java.lang.IllegalStateException: no activity yet");
        return LocalAndroid::GetStaticObject(c, field);
    }
    bool failEffects = false, failVibrate = false, zeroAmplitude = false, noActivity = false;
};

TEST_F(VibrationTest, EffectErrorsAreLoggedWhileTimedVibrateErrorsPropagate) {
    Install<OddDevice>(26)->failEffects = true;
    EXPECT_NO_THROW(Vibration::Short());
    EXPECT_THAT(log.Lines(), ElementsAre("java.lang.IllegalStateException: no haptics"));

    // Still API 26, but now the effect is made and vibrate itself fails; this error too ends in
    // the log.
    Install<OddDevice>(26)->failVibrate = true;
    log.Clear();
    EXPECT_NO_THROW(Vibration::Short());
    EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr("no permission")));

    // At API 25 the same failure leaves Short as an exception, so callers on old devices can see
    // it.
    Install<OddDevice>(25)->failVibrate = true;
    EXPECT_THROW(Vibration::Short(), JavaException);
}

// Android takes an amplitude from 1 to 255 or -1 for its default, so a 0 passed on would be
// refused.
TEST_F(VibrationTest, AZeroDefaultAmplitudeIsReplacedByTheOsDefault) {
    Install<OddDevice>(26)->zeroAmplitude = true;
    Vibration::Short();
    EXPECT_EQ(Calls()[4], "android.os.VibrationEffect.createOneShot(20L, -1)");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(VibrationTest, AFailedChoiceOfBackEndPropagatesAndIsRetried) {
    auto device = Install<OddDevice>(26);
    device->noActivity = true;
    EXPECT_THROW(Vibration::Short(), JavaException);

    // The same device stays installed, so the second Short succeeds only if the failed choice was
    // not remembered.
    device->noActivity = false;
    Vibration::Short();
    EXPECT_EQ(Calls().back(), kNewDevice.back());
}

}  // namespace
