#include "services/browser.h"

#include <stdexcept>

#include "services/service_files.h"
#include "services/service_slot.h"

namespace services {
namespace {

ServiceSlot<Browser, LocalBrowser>& Slot() {
    static ServiceSlot<Browser, LocalBrowser> slot;
    return slot;
}

}  // namespace

Browser& Browser::Instance() {
    return Slot().Get();
}
void Browser::SetInstance(std::shared_ptr<Browser> browser) {
    Slot().Set(std::move(browser));
}

void LocalBrowser::OpenURL(const std::string& address) {
    if (address.empty()) throw std::invalid_argument("cannot open an empty web address");
    AppendRecord("browser.jsonl", {{"kind", "open"}, {"url", address}});
}

}  // namespace services
