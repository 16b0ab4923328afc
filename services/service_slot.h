#pragma once
// The process-wide instance of an outside service. A service's interface derives from
// ServiceSlot<Interface>, which gives it Instance() and SetInstance(); the interface's header
// declares, and its .cpp defines, the one function that names the local stand-in:
//
//   class Browser : public ServiceSlot<Browser> { ... };
//   template <> std::shared_ptr<Browser> ServiceSlot<Browser>::MakeLocal();      // browser.h
//   template <> std::shared_ptr<Browser> ServiceSlot<Browser>::MakeLocal() {     // browser.cpp
//       return std::make_shared<LocalBrowser>();
//   }
#include <memory>
#include <utility>

namespace services {

template <class Interface>
class ServiceSlot {
public:
    // The installed instance; without one, the local stand-in, created on first use.
    static Interface& Instance() { return *Shared(); }
    // The same, shared: for an object that talks to the service over time, so a service
    // replaced meanwhile (SetInstance) lives on until that object lets it go.
    static std::shared_ptr<Interface> Shared() {
        auto& slot = Slot();
        if (!slot) slot = MakeLocal();
        return slot;
    }
    // Installs another (a test's, a platform layer's); null puts a fresh local stand-in back on
    // the next Instance().
    static void SetInstance(std::shared_ptr<Interface> instance) { Slot() = std::move(instance); }

protected:
    ServiceSlot() = default;
    ~ServiceSlot() = default;

private:
    static std::shared_ptr<Interface> MakeLocal();
    static std::shared_ptr<Interface>& Slot() {
        static std::shared_ptr<Interface> slot;
        return slot;
    }
};

}  // namespace services
