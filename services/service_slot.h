#pragma once
// The process-wide instance of one outside service: the local stand-in, created on first use,
// unless a test or a platform layer installed another.
#include <memory>
#include <utility>

namespace services {

template <class Interface, class LocalImplementation>
class ServiceSlot {
public:
    Interface& Get() {
        if (!instance_) instance_ = std::make_shared<LocalImplementation>();
        return *instance_;
    }
    // Null puts the local stand-in back (a fresh one, on the next Get).
    void Set(std::shared_ptr<Interface> instance) { instance_ = std::move(instance); }

private:
    std::shared_ptr<Interface> instance_;
};

}  // namespace services
