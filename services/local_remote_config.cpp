/*
 * Answers remote-configuration fetches from a file on disk. A fetch turns the file into an Answer
 * straight away, success flag and JSON object together, and posts it to the main thread. There the
 * object replaces the stored configuration before the handlers are called, so a handler that calls
 * GetBool reads the new values.
 */
#include "services/local_remote_config.h"

#include <filesystem>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/regular_file.h"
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

// "[json.exception.parse_error.101] parse error at line 1, ..." -> "parse error at line 1, ...".
std::string WithoutLibraryPrefix(const std::string& message) {
    const auto end = message.find("] ");
    return end == std::string::npos ? message : message.substr(end + 2);
}

// An operators' answer is a few keys; more than this is not one.
constexpr std::size_t kMaxAnswerBytes = 1 << 20;

// What the operators answer: the file's object, or an unsuccessful empty answer.
Answer ReadAnswer() {
    const auto path = ServiceFilePath("remote_config.json");
    std::string text;
    try {
        text = engine::ReadRegularFile(path, kMaxAnswerBytes);
    } catch (const engine::FileReadError& e) {
        if (!e.Missing()) engine::Log::Error(e.what());
        return {};
    }
    try {
        auto document = nlohmann::json::parse(text);
        // Text such as [] or 3 parses without an exception, so the type needs its own check; {}
        // passes and is a successful, empty answer.
        if (!document.is_object()) return Fail(path, "must hold a JSON object of keys to values");
        return {FetchResponse{true}, std::move(document)};
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors and numbers beyond a double (1e999) alike.
        return Fail(path, "is not valid JSON: " + WithoutLibraryPrefix(e.what()));
    }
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
    // The capture runs ReadAnswer here, on the caller's thread, and just the result is posted;
    // mutable lets the task move it out.
    engine::MainThread::Post([weak = std::weak_ptr<State>(state_), answer = ReadAnswer()]() mutable {
        // The locked pointer keeps the state alive through Invoke, even if a handler releases the
        // service.
        auto state = weak.lock();
        if (!state) return;
        // A failed fetch stores its empty object too, so keys of an earlier successful fetch read
        // as absent again.
        state->configuration = std::move(answer.configuration);
        state->fetchCompleted.Invoke(answer.response);
    });
}

bool LocalRemoteConfig::GetBool(const std::string& key, bool fallback) const {
    const auto found = state_->configuration.find(key);
    // get<bool>() throws on a value of another type, so 1 or "true" must be turned away first.
    if (found == state_->configuration.end() || !found->is_boolean()) return fallback;
    return found->get<bool>();
}

}  // namespace services
