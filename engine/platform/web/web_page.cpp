#include "engine/platform/web/web_page.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

extern "C" void carpet_sdl_needs();  // sdl_needs.js

namespace {

// clang-format off
EM_JS(void, carpet_persist, (), { Module.carpetPage.persist(); });
EM_JS(void, carpet_vibrate, (double ms), {
    // Browsers refuse (and complain) before the first touch; nothing to buzz for then anyway.
    const touched = !navigator.userActivation || navigator.userActivation.hasBeenActive;
    if (navigator.vibrate && touched) navigator.vibrate(ms);
});
EM_JS(int, carpet_open_tab, (const char* address), {
    const tab = window.open(UTF8ToString(address), '_blank');
    if (!tab) return 0;
    tab.opener = null;
    return 1;
});
EM_JS(void, carpet_set_state, (const char* key, double value), {
    Module.carpetPage.state[UTF8ToString(key)] = value;
});
EM_JS(void, carpet_set_state_text, (const char* key, const char* text), {
    Module.carpetPage.state[UTF8ToString(key)] = UTF8ToString(text);
});
EM_JS(void, carpet_fail, (const char* text), { Module.carpetPage.fail(UTF8ToString(text)); });
// clang-format on

}  // namespace

namespace engine::web {

void PersistSaveFolder() {
    carpet_persist();
}

void KeepSdlNeeds() {
    carpet_sdl_needs();
}

void Vibrate(std::int64_t milliseconds) {
    carpet_vibrate(static_cast<double>(milliseconds));
}

bool OpenInNewTab(const std::string& address) {
    return carpet_open_tab(address.c_str()) != 0;
}

void ShowPageError(const std::string& text) {
    carpet_fail(text.c_str());
}

void SetPageState(const char* key, double value) {
    carpet_set_state(key, value);
}

void SetPageStateText(const char* key, const std::string& text) {
    carpet_set_state_text(key, text.c_str());
}

}  // namespace engine::web

#else

// Outside a page there is nothing to keep in a browser, nothing to buzz and no tab to open.
namespace engine::web {

void PersistSaveFolder() {}
void KeepSdlNeeds() {}
void Vibrate(std::int64_t) {}
bool OpenInNewTab(const std::string&) {
    return false;
}
void ShowPageError(const std::string&) {}
void SetPageState(const char*, double) {}
void SetPageStateText(const char*, const std::string&) {}

}  // namespace engine::web

#endif
