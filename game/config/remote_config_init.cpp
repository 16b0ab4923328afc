#include "game/config/remote_config_init.h"

RemoteConfigInit::RemoteConfigInit() : RemoteConfigInit(services::RemoteConfigService::Shared()) {}

RemoteConfigInit::RemoteConfigInit(std::shared_ptr<services::RemoteConfigService> service)
    : service_(std::move(service)) {
    fetchSubscription_ = service_->SubscribeFetchCompleted(
        [this](const services::FetchResponse& response) { ApplyRemoteSettings(response); });
    service_->FetchConfigs(services::UserAttributes{}, services::AppAttributes{});
}

RemoteConfigInit::~RemoteConfigInit() {
    service_->Unsubscribe(fetchSubscription_);
}

void RemoteConfigInit::ApplyRemoteSettings(const services::FetchResponse&) {
    // Set for every completed fetch: a failed one still means the service holds what it holds.
    fetched_ = true;
    if (OnValueLoaded.HasSubscribers()) OnValueLoaded.Invoke();
}
