#pragma once
// Feeds the remote variables: starts one fetch from the remote-configuration service
// when created, remembers whether any fetch has completed, and raises OnValueLoaded at each
// completion so the remote variables read their values again. The settings registry owns the
// one instance (created by LoadDefaults).
#include <functional>
#include <memory>

#include "engine/core/event.h"
#include "services/remote_config_service.h"

class RemoteConfigInit {
public:
    using OnValueChanged = std::function<void()>;

    // Raised each time a fetch completes, successful or not. A subscriber's error is not caught
    // here: it goes back to the service's notification call.
    engine::Event<> OnValueLoaded;

    // Subscribes to fetch completion of services::RemoteConfigService::Instance(), then starts a
    // fetch with two empty attribute records.
    RemoteConfigInit();
    // The same against a given service, which this object keeps alive while it needs it.
    explicit RemoteConfigInit(std::shared_ptr<services::RemoteConfigService> service);
    ~RemoteConfigInit();
    RemoteConfigInit(const RemoteConfigInit&) = delete;
    RemoteConfigInit& operator=(const RemoteConfigInit&) = delete;

    // True once any fetch has completed; never goes back to false.
    bool Fetched() const { return fetched_; }
    // The service the remote variables read from.
    services::RemoteConfigService& Service() const { return *service_; }
    // Expires when this object is destroyed, so subscribers can tell before unsubscribing.
    std::weak_ptr<const void> Lifetime() const { return alive_; }

private:
    // The service's fetch-completed handler; the response is not inspected.
    void ApplyRemoteSettings(const services::FetchResponse& response);

    bool fetched_ = false;
    // Shared: a test or platform layer may install another service while this object lives.
    std::shared_ptr<services::RemoteConfigService> service_;
    engine::SubscriptionId fetchSubscription_ = 0;
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};
