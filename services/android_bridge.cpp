/*
 * Builds the local Android bridge for its service slot and unwraps the objects that calls return.
 */
#include "services/android_bridge.h"

#include "services/local_android.h"

namespace services {

template <>
std::shared_ptr<android::AndroidBridge> ServiceSlot<android::AndroidBridge>::MakeLocal() {
    return std::make_shared<android::LocalAndroid>();
}

}  // namespace services

namespace services::android {

ObjectRef ObjectResult(const Value& value, const std::string& method) {
    // A null reference still counts as an object and is returned; void, numbers and strings throw.
    if (const auto* object = std::get_if<ObjectRef>(&value)) return *object;
    throw JavaException("java.lang.ClassCastException: " + method + " did not return an object");
}

}  // namespace services::android
