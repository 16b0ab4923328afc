/*
 * Hands out one attribution instance per API key and records each step under the key's
 * fingerprint. The first Connect moves an instance to connecting and posts a main-thread task,
 * which marks it connected.
 */
#include "services/attribution.h"

#include <functional>
#include <stdexcept>

#include "engine/core/main_thread.h"
#include "services/fingerprint.h"
#include "services/service_files.h"

namespace services {
namespace {

constexpr const char* kFile = "attribution.jsonl";

void Record(const char* kind, const std::string& fingerprint) {
    AppendRecord(kFile, {{"kind", kind}, {"key", fingerprint}});
}

enum class Session { None, Connecting, Connected };

// Has to be owned by a shared_ptr: otherwise weak_from_this is empty and the posted task does
// nothing.
class LocalInstance : public AttributionInstance, public std::enable_shared_from_this<LocalInstance> {
public:
    explicit LocalInstance(std::string fingerprint) : fingerprint_(std::move(fingerprint)) {}

    void Connect() override {
        Record("connect", fingerprint_);
        // A repeated call is recorded but posts no second task.
        if (session_ != Session::None) return;
        session_ = Session::Connecting;
        // The session starts on a later frame, as the real SDK's network round trip does.
        engine::MainThread::Post([self = weak_from_this()] {
            // The task holds no ownership, so an instance destroyed in the meantime is skipped.
            if (auto instance = self.lock()) instance->Connected();
        });
    }

private:
    void Connected() {
        session_ = Session::Connected;
        Record("connected", fingerprint_);
    }

    std::string fingerprint_;
    Session session_ = Session::None;
};

}  // namespace

template <>
std::shared_ptr<Attribution> ServiceSlot<Attribution>::MakeLocal() {
    return std::make_shared<LocalAttribution>();
}

AttributionInstance& LocalAttribution::GetInstance(const std::string& apiKey) {
    if (apiKey.empty()) throw std::invalid_argument("the attribution API key is empty");
    // A key seen for the first time gets a null entry here, so creation and its record happen once
    // per key.
    auto& instance = instances_[std::hash<std::string>{}(apiKey)];
    if (!instance) {
        const auto fingerprint = Fingerprint(apiKey);
        instance = std::make_shared<LocalInstance>(fingerprint);
        Record("instance", fingerprint);
    }
    // The map never drops an entry, so the reference stays valid as long as this object lives.
    return *instance;
}

}  // namespace services
