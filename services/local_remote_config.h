#pragma once
// The remote-configuration stand-in: the operators' answer is the file
// services/remote_config.json of the data folder, a JSON object of keys to values.
//
// Each fetch reads the file when it starts and completes on the next frame, on the main thread.
// A missing file completes the fetch unsuccessfully with an empty configuration, as an
// unreachable service does; an unreadable or malformed file, anything but a regular file (never
// waited on: a FIFO is refused at once) and a file over 1 MiB do the same after one error line
// naming the file and what is wrong. A value that is not a boolean reads as absent in GetBool.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/event.h"
#include "services/remote_config_service.h"

namespace services {

class LocalRemoteConfig : public RemoteConfigService {
public:
    LocalRemoteConfig();

    engine::SubscriptionId SubscribeFetchCompleted(
        std::function<void(const FetchResponse&)> handler) override;
    void Unsubscribe(engine::SubscriptionId id) override;
    void FetchConfigs(const UserAttributes& user, const AppAttributes& app) override;
    bool GetBool(const std::string& key, bool fallback) const override;

private:
    // Shared with the fetches in flight, which drop their answer if the service is gone.
    struct State {
        nlohmann::json configuration = nlohmann::json::object();  // of the last completed fetch
        engine::Event<const FetchResponse&> fetchCompleted;
    };
    std::shared_ptr<State> state_;
};

}  // namespace services
