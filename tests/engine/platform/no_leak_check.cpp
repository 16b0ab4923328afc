// Mesa's driver teardown reads as leaks under LeakSanitizer, so this program (the GL and SDL
// tests) stays out of the leak check; the other test programs keep it. ASan reads this at start.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
