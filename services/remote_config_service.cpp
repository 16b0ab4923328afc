/*
 * Makes LocalRemoteConfig the service that Instance() creates while no other remote-configuration
 * service is installed.
 */
#include "services/remote_config_service.h"

#include "services/local_remote_config.h"

namespace services {

template <>
std::shared_ptr<RemoteConfigService> ServiceSlot<RemoteConfigService>::MakeLocal() {
    return std::make_shared<LocalRemoteConfig>();
}

RemoteConfigService::~RemoteConfigService() = default;

}  // namespace services
