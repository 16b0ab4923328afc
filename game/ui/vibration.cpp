/*
 * Sends a short buzz through Android's vibrator service. Short checks the player's setting and
 * hands over to a backend, which Backend picks by API level and keeps while the same bridge stays
 * installed. Both backends reach the service through the current activity in their constructors;
 * the newer one wraps its buzz in a VibrationEffect object, the older passes a bare duration.
 */
#include "game/ui/vibration.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "game/config/settings.h"
#include "game/config/settings_keys.h"

namespace Tarnwick::Utils::Helpers {
namespace {

using services::android::AndroidBridge;
using services::android::ObjectRef;
using services::android::ObjectResult;

constexpr std::int32_t kEffectApiLevel = 26;
constexpr std::int64_t kOneShotMilliseconds = 20;
constexpr std::int64_t kTimedMilliseconds = 10;

ObjectRef CurrentActivity(const services::android::ClassRef& playerClass) {
    return AndroidBridge::Instance().GetStaticObject(playerClass, "currentActivity");
}

ObjectRef VibratorService(const ObjectRef& activity) {
    return ObjectResult(
        AndroidBridge::Instance().Call(activity, "getSystemService", {std::string("vibrator")}),
        "getSystemService");
}

}  // namespace

void Vibration::Short() {
    Short(ImpactFeedback::Medium);
}

void Vibration::Short(ImpactFeedback) {
    // The backend is fetched before the setting is read, so the first call sets it up even with
    // vibration off.
    auto& backend = Backend();
    if (Config::Settings::Instance().getBool(Config::Keys::kVibrationEnabled)) backend.Short();
}

IVibrateSystem& Vibration::Backend() {
    const std::shared_ptr<AndroidBridge> installed = AndroidBridge::Shared();
    if (vibrate && device.lock() == installed) return *vibrate;
    // Dropped before the lookups: should one throw, vibrate stays null and the next call builds
    // afresh instead of using a backend tied to the old bridge.
    vibrate.reset();
    device = installed;
    auto& os = *installed;
    androidVersion = os.FindClass("android.os.Build$VERSION");
    apiLevel = os.GetStaticInt(androidVersion, "SDK_INT");
    // Level 25 gets OldVibrate and 26 gets NewVibrate, as VibrationEffect exists only from 26 on.
    if (apiLevel < kEffectApiLevel)
        vibrate = std::make_unique<OldVibrate>();
    else
        vibrate = std::make_unique<NewVibrate>();
    return *vibrate;
}

// currentActivity needs playerClass and vibrator needs currentActivity, so the class must declare
// them in that order, which is the order they are initialised in.
NewVibrate::NewVibrate()
    : playerClass(AndroidBridge::Instance().FindClass(services::android::kEnginePlayerClass)),
      currentActivity(CurrentActivity(playerClass)),
      vibrator(VibratorService(currentActivity)),
      vibrationEffectClass(AndroidBridge::Instance().FindClass("android.os.VibrationEffect")) {
    defaultAmplitude = AndroidBridge::Instance().GetStaticInt(vibrationEffectClass, "DEFAULT_AMPLITUDE");
    // A zero would ask for no vibration at all; the OS default is -1.
    if (defaultAmplitude == 0) defaultAmplitude = -1;
}

void NewVibrate::Short() {
    try {
        CreateOneShot(kOneShotMilliseconds, defaultAmplitude);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

void NewVibrate::CreateOneShot(std::int64_t milliseconds, std::int32_t amplitude) {
    CreateVibrationEffect("createOneShot", {milliseconds, amplitude});
}

void NewVibrate::CreateVibrationEffect(const std::string& function,
                                       const services::android::Arguments& arguments) {
    auto& os = AndroidBridge::Instance();
    auto effect = ObjectResult(os.CallStatic(vibrationEffectClass, function, arguments), function);
    os.Call(vibrator, "vibrate", {effect});
}

OldVibrate::OldVibrate()
    : playerClass(AndroidBridge::Instance().FindClass(services::android::kEnginePlayerClass)),
      currentActivity(CurrentActivity(playerClass)),
      vibrator(VibratorService(currentActivity)) {}

void OldVibrate::Short() {
    AndroidBridge::Instance().Call(vibrator, "vibrate", {kTimedMilliseconds});
}

}  // namespace Tarnwick::Utils::Helpers
