#pragma once
// What the game asks of the page it runs in (the browser build only): keeping the save folder
// in the browser's storage, the vibration call, new tabs, and the page's state for its tests.
// The page's side of each is in app/web/page.js; outside the browser build they do nothing.
#include <cstdint>
#include <string>

namespace engine::web {

// The folder the page keeps in IndexedDB; it is read in before main runs.
inline constexpr const char* kSaveFolder = "/save";

// Writes the save folder to IndexedDB in the background. Requests made while one write is
// under way are joined into one more write after it. A write that fails is reported on the
// console and on the page.
void PersistSaveFolder();

// Called once at start: keeps the library functions SDL's inline JavaScript uses in the link.
void KeepSdlNeeds();

// Buzzes for `milliseconds` where the browser has a vibration call; nothing elsewhere.
void Vibrate(std::int64_t milliseconds);

// Opens `address` (already checked to be http or https) in a new tab; false when the browser
// refused (a pop-up blocker).
bool OpenInNewTab(const std::string& address);

// The game cannot start or go on: one line on the page and on the console.
void ShowPageError(const std::string& text);

// Sets one field of window.carpetCleaner.state() (a number, or a text when `text` is given).
void SetPageState(const char* key, double value);
void SetPageStateText(const char* key, const std::string& text);

}  // namespace engine::web
