/*
 * Decides whether an address may go to the browser and records each request. OpenURL asks
 * WhyNotAWebAddress first, and a refusal returns before the opener is reached. An accepted address
 * goes to the opener, if there is one, and is recorded afterwards because the record holds the
 * outcome.
 */
#include "services/browser.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "services/service_files.h"

namespace services {

namespace {

std::string Lower(std::string text) {
    // Taken as unsigned char because tolower is undefined for negative values, which bytes above
    // 127 can be as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The scheme before the first ':', when it is written as a scheme is (a letter, then letters,
// digits, '+', '-' or '.'); "none" otherwise.
std::string SchemeOf(const std::string& address) {
    const auto colon = address.find(':');
    constexpr std::size_t kLongestScheme = 32;
    if (colon == std::string::npos || colon == 0 || colon > kLongestScheme) return "none";
    const std::string scheme = address.substr(0, colon);
    const bool wellFormed = std::isalpha(static_cast<unsigned char>(scheme[0])) &&
                            std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
                                return std::isalnum(c) || c == '+' || c == '-' || c == '.';
                            });
    // Lowering keeps the length, so the caller can use the scheme's size as an offset into the
    // original address.
    return wellFormed ? Lower(scheme) : "none";
}

}  // namespace

template <>
std::shared_ptr<Browser> ServiceSlot<Browser>::MakeLocal() {
    return std::make_shared<LocalBrowser>();
}

std::optional<std::string> WhyNotAWebAddress(const std::string& address) {
    if (address.empty()) return "an empty address";
    const std::string scheme = SchemeOf(address);
    const bool web = (scheme == "http" || scheme == "https") &&
                     address.compare(scheme.size(), 3, "://") == 0 && address.size() > scheme.size() + 3;
    if (!web) return "not an http or https address (scheme " + scheme + ")";
    if (std::any_of(address.begin(), address.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; }))
        return "an address with spaces or control characters";
    return std::nullopt;
}

void LocalBrowser::OpenURL(const std::string& address) {
    if (const auto why = WhyNotAWebAddress(address)) {
        engine::Log::Error("browser: refused to open " + *why);
        AppendRecord("browser.jsonl", {{"kind", "refused"}, {"url", address}, {"reason", *why}});
        return;
    }
    // An empty opener is never called, as that would throw. launched is false both without an
    // opener and when it fails; only the failure is logged.
    const bool launched = opener_ && opener_(address);
    if (opener_ && !launched)
        engine::Log::Error("browser: the desktop's opener (xdg-open) could not be started");
    AppendRecord("browser.jsonl", {{"kind", "open"}, {"url", address}, {"launched", launched}});
}

}  // namespace services
