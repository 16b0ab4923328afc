#pragma once
// The system web browser, opened on a web address. The game does not learn whether a page
// loaded.
//
// Rules every implementation keeps:
// - OpenURL returns at once; the browser comes up over the game.
// - An empty address is a programmer error: std::invalid_argument, nothing opened.
//
// The local stand-in opens nothing; it appends {"kind":"open","url":"..."} to
// services/browser.jsonl.
#include <memory>
#include <string>

#include "services/service_slot.h"

namespace services {

class Browser : public ServiceSlot<Browser> {
public:
    virtual ~Browser() = default;

    virtual void OpenURL(const std::string& address) = 0;
};

class LocalBrowser : public Browser {
public:
    void OpenURL(const std::string& address) override;
};

// The local stand-in: LocalBrowser.
template <>
std::shared_ptr<Browser> ServiceSlot<Browser>::MakeLocal();

}  // namespace services
