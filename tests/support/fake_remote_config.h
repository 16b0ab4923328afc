#pragma once
// A remote-configuration service the test drives by hand: it records what the game asked and
// completes a fetch only when the test says so, with the configuration the test gives.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "services/remote_config_service.h"

namespace testing_support {

class FakeRemoteConfig : public services::RemoteConfigService {
public:
    // Installs a fresh fake as the process-wide service and returns it.
    static std::shared_ptr<FakeRemoteConfig> Install() {
        auto fake = std::make_shared<FakeRemoteConfig>();
        services::RemoteConfigService::SetInstance(fake);
        return fake;
    }

    engine::SubscriptionId SubscribeFetchCompleted(
        std::function<void(const services::FetchResponse&)> handler) override {
        calls.push_back("subscribe");
        return completed.Subscribe(std::move(handler));
    }
    void Unsubscribe(engine::SubscriptionId id) override {
        calls.push_back("unsubscribe");
        completed.Unsubscribe(id);
    }
    void FetchConfigs(const services::UserAttributes&, const services::AppAttributes&) override {
        calls.push_back("fetch");
    }
    bool GetBool(const std::string& key, bool fallback) const override {
        auto it = values.find(key);
        return it == values.end() ? fallback : it->second;
    }

    // Completes one fetch: the configuration becomes `config`, then the subscribers hear of it.
    void CompleteFetch(std::map<std::string, bool> config, bool success = true) {
        values = std::move(config);
        completed.Invoke(services::FetchResponse{success});
    }

    std::size_t SubscriberCount() const { return completed.Count(); }

    std::vector<std::string> calls;  // "subscribe", "fetch", "unsubscribe", in call order
    std::map<std::string, bool> values;

private:
    engine::Event<const services::FetchResponse&> completed;
};

}  // namespace testing_support
