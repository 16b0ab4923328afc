/*
 * Serves configuration values from a local file the way a remote service would. FetchConfigs reads
 * the file and posts the answer to the main thread, where it replaces the shared configuration
 * before subscribers are told; GetBool reads that configuration. A failed read is an answer too,
 * an empty one, so it clears the values of an earlier fetch.
 */
#include "services/local_remote_config.h"

#include <filesystem>
#include <utility>

#include "engine/core/json_file.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "services/service_files.h"

namespace services {
namespace {

struct Answer {
    FetchResponse response{false};
    nlohmann::json configuration = nlohmann::json::object();
};

Answer Fail(const std::filesystem::path& path, const std::string& what) {
    engine::Log::Error(path.string() + ": " + what);
    return {};
}

// An operators' answer is a few keys; more than this is not one.
constexpr std::size_t kMaxAnswerBytes = 1 << 20;

// What the operators answer: the file's object, or an unsuccessful empty answer.
Answer ReadAnswer() {
    const auto path = ServiceFilePath("remote_config.json");
    nlohmann::json document;
    try {
        document = engine::ReadJsonFile(path, kMaxAnswerBytes);
    } catch (const engine::FileReadError& e) {
        if (!e.Missing()) engine::Log::Error(e.what());
        return {};
    }
    if (!document.is_object()) return Fail(path, "must hold a JSON object of keys to values");
    return {FetchResponse{true}, std::move(document)};
}

}  // namespace

LocalRemoteConfig::LocalRemoteConfig() : state_(std::make_shared<State>()) {}

engine::SubscriptionId LocalRemoteConfig::SubscribeFetchCompleted(
    std::function<void(const FetchResponse&)> handler) {
    return state_->fetchCompleted.Subscribe(std::move(handler));
}

void LocalRemoteConfig::Unsubscribe(engine::SubscriptionId id) {
    state_->fetchCompleted.Unsubscribe(id);
}

void LocalRemoteConfig::FetchConfigs(const UserAttributes&, const AppAttributes&) {
    // The file is read here, while the capture is built, not when the task runs. The weak pointer
    // lets the task drop its answer if the service is gone; once locked, it keeps State alive even
    // if a handler destroys the service.
    engine::MainThread::Post([weak = std::weak_ptr<State>(state_), answer = ReadAnswer()]() mutable {
        auto state = weak.lock();
        if (!state) return;
        // Stored before the handlers run, so a handler that calls GetBool sees the new values.
        state->configuration = std::move(answer.configuration);
        state->fetchCompleted.Invoke(answer.response);
    });
}

bool LocalRemoteConfig::GetBool(const std::string& key, bool fallback) const {
    const auto found = state_->configuration.find(key);
    // Nothing is converted: 1 or "true" under the key gives the fallback.
    if (found == state_->configuration.end() || !found->is_boolean()) return fallback;
    return found->get<bool>();
}

}  // namespace services
