#pragma once
// The bridge to Android runtime objects: class handles by name, static fields, and static and
// instance method calls with boxed arguments. A method is chosen by its name and the boxed
// types of its arguments, so a 32-bit integer does not reach a method taking a long.
//
// Rules every implementation keeps:
// - An unknown class, field or method, a call on a null object and an exception raised on the
//   Android side all throw JavaException, whose text names the Java exception and the member.
// - Calls are synchronous and run on the calling (main) thread.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "services/service_slot.h"

namespace services::android {

// The engine's own activity class; its static field "currentActivity" is the running activity.
inline constexpr const char* kEnginePlayerClass = "engine.android.Player";

// An object living on the Android side, known here only by its class and identity.
struct JavaObject {
    std::string className;  // binary name, e.g. "android.os.Vibrator"
    std::int64_t id;        // unique among the objects one bridge handed out
};
using ObjectRef = std::shared_ptr<const JavaObject>;  // null stands for Java's null

// A Java class, by its binary name ("android.os.Build$VERSION").
struct ClassRef {
    std::string name;
};

// Boxed arguments: Java int, long, String and object references.
using Argument = std::variant<std::int32_t, std::int64_t, std::string, ObjectRef>;
using Arguments = std::vector<Argument>;
// What a method returns; monostate for void.
using Value = std::variant<std::monostate, std::int32_t, std::int64_t, std::string, ObjectRef>;

class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AndroidBridge : public ServiceSlot<AndroidBridge> {
public:
    virtual ~AndroidBridge() = default;

    virtual ClassRef FindClass(const std::string& name) = 0;
    virtual std::int32_t GetStaticInt(const ClassRef& javaClass, const std::string& field) = 0;
    virtual ObjectRef GetStaticObject(const ClassRef& javaClass, const std::string& field) = 0;
    virtual Value CallStatic(const ClassRef& javaClass, const std::string& method,
                             const Arguments& arguments) = 0;
    virtual Value Call(const ObjectRef& object, const std::string& method, const Arguments& arguments) = 0;
};

// The object a call returned; JavaException when it returned something else.
ObjectRef ObjectResult(const Value& value, const std::string& method);

}  // namespace services::android

namespace services {
// The local stand-in: LocalAndroid.
template <>
std::shared_ptr<android::AndroidBridge> ServiceSlot<android::AndroidBridge>::MakeLocal();
}  // namespace services
