#include "services/ad_mediation.h"

#include "services/service_files.h"

namespace services {

template <>
std::shared_ptr<AdMediation> ServiceSlot<AdMediation>::MakeLocal() {
    return std::make_shared<LocalAdMediation>();
}

void LocalAdMediation::NotifyPaused(bool paused) {
    AppendRecord("ads.jsonl", {{"kind", "pause"}, {"paused", paused}});
}

}  // namespace services
