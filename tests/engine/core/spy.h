/*
 * Turns the hooks an engine calls into text lines such as "a.Awake", so that tests can compare
 * their order. Several components may share one log, which gives a single order across all of
 * them.
 */
#pragma once
// A component that records which hooks fired, in order.
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace testing_support {

struct HookLog {
    std::vector<std::string> lines;
    void Add(const std::string& who, const std::string& hook) { lines.push_back(who + "." + hook); }
};

// Cloneable, so templates holding one can be instantiated; a copy logs under the same name. The
// log is not owned and must outlive the component.
class Spy : public engine::Cloneable<Spy> {
public:
    Spy(HookLog& log, std::string name) : log_(&log), name_(std::move(name)) {}
    void Awake() override { log_->Add(name_, "Awake"); }
    void OnEnable() override { log_->Add(name_, "OnEnable"); }
    void OnDisable() override { log_->Add(name_, "OnDisable"); }
    void Start() override { log_->Add(name_, "Start"); }
    void Update() override { log_->Add(name_, "Update"); }
    void FixedUpdate() override { log_->Add(name_, "FixedUpdate"); }
    void OnEndOfFrame() override { log_->Add(name_, "OnEndOfFrame"); }
    void OnApplicationPause(bool p) override { log_->Add(name_, p ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool f) override { log_->Add(name_, f ? "FocusGained" : "FocusLost"); }
    void OnDestroy() override { log_->Add(name_, "OnDestroy"); }

private:
    HookLog* log_;
    std::string name_;
};

}  // namespace testing_support
