#include "services/remote_config_service.h"

#include "services/local_remote_config.h"
#include "services/service_slot.h"

namespace services {
namespace {

ServiceSlot<RemoteConfigService, LocalRemoteConfig>& Slot() {
    static ServiceSlot<RemoteConfigService, LocalRemoteConfig> slot;
    return slot;
}

}  // namespace

RemoteConfigService::~RemoteConfigService() = default;

RemoteConfigService& RemoteConfigService::Instance() {
    return Slot().Get();
}
void RemoteConfigService::SetInstance(std::shared_ptr<RemoteConfigService> service) {
    Slot().Set(std::move(service));
}

}  // namespace services
