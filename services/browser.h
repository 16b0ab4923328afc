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

namespace services {

class Browser {
public:
    virtual ~Browser() = default;

    virtual void OpenURL(const std::string& address) = 0;

    // The process-wide browser: the local stand-in unless a test installed another (null restores it).
    static Browser& Instance();
    static void SetInstance(std::shared_ptr<Browser> browser);
};

class LocalBrowser : public Browser {
public:
    void OpenURL(const std::string& address) override;
};

}  // namespace services
