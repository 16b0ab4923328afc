#include "services/browser.h"

#include <stdexcept>

#include "services/service_files.h"

namespace services {

template <>
std::shared_ptr<Browser> ServiceSlot<Browser>::MakeLocal() {
    return std::make_shared<LocalBrowser>();
}

void LocalBrowser::OpenURL(const std::string& address) {
    if (address.empty()) throw std::invalid_argument("cannot open an empty web address");
    AppendRecord("browser.jsonl", {{"kind", "open"}, {"url", address}});
}

}  // namespace services
