#pragma once
// The system web browser, opened on a web address. The game does not learn whether a page
// loaded.
//
// Rules every implementation keeps:
// - OpenURL returns at once; the browser comes up over the game.
// - Only web addresses are opened: "http://" or "https://" (in any case) and at least one
//   character more, with no spaces or control characters. Anything else (an empty text, another
//   scheme such as file: or javascript:) is refused: nothing is opened and one error line says
//   why, naming the scheme but never the address, which may be a setting.
//
// The local stand-in appends every request to services/browser.jsonl:
//   {"kind":"open","url":"https://...","launched":false}
//   {"kind":"refused","url":"file:///etc/passwd","reason":"not an http or https address"}
// "launched" says whether the desktop's browser was asked to show the page: a window build
// gives the stand-in an opener (OpenOnDesktop, xdg-open); headless it has none and opens
// nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/service_slot.h"

namespace services {

class Browser : public ServiceSlot<Browser> {
public:
    virtual ~Browser() = default;

    virtual void OpenURL(const std::string& address) = 0;
};

// Why `address` is not one the browser may open, or nothing when it is.
std::optional<std::string> WhyNotAWebAddress(const std::string& address);

class LocalBrowser : public Browser {
public:
    // Shows an accepted address on the desktop, answering whether that could be started.
    using Opener = std::function<bool(const std::string& address)>;

    // Without an opener, addresses are only recorded.
    explicit LocalBrowser(Opener opener = {}) : opener_(std::move(opener)) {}

    void OpenURL(const std::string& address) override;

private:
    Opener opener_;
};

// The local stand-in: LocalBrowser, recording only.
template <>
std::shared_ptr<Browser> ServiceSlot<Browser>::MakeLocal();

}  // namespace services
