#pragma once
// A short buzz of the phone, only while the player has "vibration_enabled" on. The back end
// is chosen once per device, on first use, from the OS API level: 26 and later play a one-shot
// vibration effect, older versions the plain timed vibrate call. The OS is reached through the
// Android bridge (services::android::AndroidBridge::Instance()); another bridge installed (a
// test switching devices) is another device, for which the next call chooses again.
#include <cstdint>
#include <memory>

#include "services/android_bridge.h"

namespace Tarnwick::Utils::Helpers {

// Strength of an impact of the iOS haptics package; Android ignores it.
enum class ImpactFeedback { Light = 0, Medium = 1, Heavy = 2 };

class IVibrateSystem {
public:
    virtual ~IVibrateSystem() = default;
    virtual void Short() = 0;
};

class Vibration {
public:
    // Buzzes when "vibration_enabled" is true; otherwise makes no vibration call. The first
    // call on a device chooses the back end whatever the setting; errors of that choice
    // propagate and the next call tries again.
    static void Short();
    static void Short(ImpactFeedback feedback);

private:
    static IVibrateSystem& Backend();

    // Facts of the one device the process runs on, read once from it and never changed after:
    // they stay process-wide, as the device does. `device` is the bridge they were read
    // through; only another bridge (another device) makes them be read again.
    static inline services::android::ClassRef androidVersion;
    static inline std::int32_t apiLevel = 0;
    static inline std::unique_ptr<IVibrateSystem> vibrate;
    static inline std::weak_ptr<services::android::AndroidBridge> device;
};

// API 26 and later: a 20 ms one-shot effect at the OS default amplitude. Errors while building
// or playing the effect are logged and the game carries on.
class NewVibrate : public IVibrateSystem {
public:
    // Finds the activity, its vibrator service and the effect class; errors propagate.
    NewVibrate();
    void Short() override;

    void CreateOneShot(std::int64_t milliseconds, std::int32_t amplitude);
    void CreateVibrationEffect(const std::string& function, const services::android::Arguments& arguments);

private:
    services::android::ClassRef playerClass;
    services::android::ObjectRef currentActivity;
    services::android::ObjectRef vibrator;
    services::android::ClassRef vibrationEffectClass;
    std::int32_t defaultAmplitude = -1;  // the device's, read when made
};

// Before API 26: the vibrator's own 10 ms vibrate call. Errors propagate: every device of
// these versions has the vibrator service.
class OldVibrate : public IVibrateSystem {
public:
    OldVibrate();
    void Short() override;

private:
    services::android::ClassRef playerClass;
    services::android::ObjectRef currentActivity;
    services::android::ObjectRef vibrator;
};

}  // namespace Tarnwick::Utils::Helpers
