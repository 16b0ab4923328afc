#pragma once
// The remote-configuration service: key/value settings the operators change without a new
// build. The game uses exactly three operations: subscribe to fetch completion, start
// a fetch with two empty attribute records, read a boolean by key with a fallback.
//
// Rules every implementation keeps:
// - FetchConfigs returns at once; the completion is delivered later on the main thread (never
//   inside the FetchConfigs call), once per fetch, whatever the outcome.
// - GetBool answers from the last completed fetch; before any completion, or for an absent key,
//   it returns the fallback. It never throws.
// - A subscriber's exception is not caught by the service; it leaves the notification call.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "services/service_slot.h"

namespace services {

// The game sends no attributes: both records are empty on purpose.
struct UserAttributes {};
struct AppAttributes {};

// The outcome of one fetch; the game does not inspect it.
struct FetchResponse {
    bool success;  // the service answered with a configuration
};

class RemoteConfigService : public ServiceSlot<RemoteConfigService> {
public:
    virtual ~RemoteConfigService();

    // Called once per completed fetch, on the main thread.
    virtual engine::SubscriptionId SubscribeFetchCompleted(
        std::function<void(const FetchResponse&)> handler) = 0;
    virtual void Unsubscribe(engine::SubscriptionId id) = 0;
    // Starts one asynchronous fetch and returns at once.
    virtual void FetchConfigs(const UserAttributes& user, const AppAttributes& app) = 0;
    // The value under `key` from the last completed fetch, or `fallback` when absent.
    virtual bool GetBool(const std::string& key, bool fallback) const = 0;
};

// The local stand-in: LocalRemoteConfig.
template <>
std::shared_ptr<RemoteConfigService> ServiceSlot<RemoteConfigService>::MakeLocal();

}  // namespace services
