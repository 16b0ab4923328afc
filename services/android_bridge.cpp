#include "services/android_bridge.h"

#include "services/local_android.h"
#include "services/service_slot.h"

namespace services::android {
namespace {

ServiceSlot<AndroidBridge, LocalAndroid>& Slot() {
    static ServiceSlot<AndroidBridge, LocalAndroid> slot;
    return slot;
}

}  // namespace

AndroidBridge& AndroidBridge::Instance() {
    return Slot().Get();
}
void AndroidBridge::SetInstance(std::shared_ptr<AndroidBridge> bridge) {
    Slot().Set(std::move(bridge));
}

ObjectRef ObjectResult(const Value& value, const std::string& method) {
    if (const auto* object = std::get_if<ObjectRef>(&value)) return *object;
    throw JavaException("java.lang.ClassCastException: " + method + " did not return an object");
}

}  // namespace services::android
