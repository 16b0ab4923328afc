#pragma once
// A stand-in for the Android runtime, holding what the game reaches through the bridge: the
// OS version, the engine's activity, the vibrator service and one-shot vibration effects.
// Like a real device of its API level, it lacks android.os.VibrationEffect below level 26.
//
// Every field read and method call it receives is kept in Calls() (the latest ones) and appended to
// services/android.jsonl, failed ones included, objects named by their class; calls that repeat
// (a buzz every frame) are counted in one summary line (AppendRepeatingRecord):
//   {"kind":"call","class":"android.os.Vibrator","member":"vibrate","arguments":[{"long":10}],...}
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "services/android_bridge.h"

namespace services::android {

// The API level the stand-in reports: CARPET_ANDROID_API_LEVEL when it holds a positive
// integer, otherwise 26 (a malformed value is logged).
int ApiLevelSetting();

// One OS call as the device received it.
struct BridgeCall {
    enum class Kind { StaticField, StaticMethod, Method };
    Kind kind;
    std::string className;  // for instance calls, the class of the object called
    std::string member;     // field or method name
    Arguments arguments;    // empty for field reads
};

class LocalAndroid : public AndroidBridge {
public:
    explicit LocalAndroid(int apiLevel = ApiLevelSetting());

    // Where a device of ours can really buzz (a page with the vibration call), each accepted
    // vibrate call is also handed to it, with its length in milliseconds.
    using Buzzer = std::function<void(std::int64_t milliseconds)>;
    void SetBuzzer(Buzzer buzzer) { buzzer_ = std::move(buzzer); }

    ClassRef FindClass(const std::string& name) override;
    std::int32_t GetStaticInt(const ClassRef& javaClass, const std::string& field) override;
    ObjectRef GetStaticObject(const ClassRef& javaClass, const std::string& field) override;
    Value CallStatic(const ClassRef& javaClass, const std::string& method,
                     const Arguments& arguments) override;
    Value Call(const ObjectRef& object, const std::string& method, const Arguments& arguments) override;

    // The latest kKeptCalls calls, oldest first: a phone buzzing every frame must not grow this.
    static constexpr std::size_t kKeptCalls = 1024;
    const std::deque<BridgeCall>& Calls() const { return calls_; }

private:
    using Method = std::function<Value(const Arguments&)>;
    // A recent call's record text, and the method it named once looked up: a buzz every frame
    // repeats the same two calls, whose parts are compared instead of being formatted again.
    struct KnownCall {
        BridgeCall call;
        std::string text;
        const Method* method = nullptr;  // null until looked up
    };

    void DefineVersion(int apiLevel);
    void DefineEngineActivity();
    void DefineVibrationEffect();
    void DefineVibrator(int apiLevel);

    ObjectRef NewObject(std::string className);
    KnownCall& Record(BridgeCall::Kind kind, const std::string& className, const std::string& member,
                      const Arguments& arguments);
    KnownCall& Known(BridgeCall::Kind kind, const std::string& className, const std::string& member,
                     const Arguments& arguments);
    const Value& StaticField(const ClassRef& javaClass, const std::string& field);
    // Calls the method `known` names with the caller's own `arguments`: the method may call the
    // device again, which can reuse the entry.
    Value Invoke(KnownCall& known, const Arguments& arguments);

    Buzzer buzzer_;
    // The lengths of the latest one-shot effects, by object id, for vibrate(effect).
    std::deque<std::pair<std::int64_t, std::int64_t>> oneShots_;
    std::set<std::string> classes_;
    std::map<std::string, Value> staticFields_;  // by "class.FIELD"
    std::map<std::string, Method> methods_;      // by "class.method(parameter types)"
    std::deque<BridgeCall> calls_;
    std::array<KnownCall, 4> known_;
    std::size_t nextKnown_ = 0;  // the entry of known_ to reuse next
    std::int64_t lastObjectId_ = 0;
};

}  // namespace services::android
