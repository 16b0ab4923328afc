#pragma once
// Facts about the running application that any code may read: version, data folder, target
// frame rate and the quit request. One application per process, as on a phone.
#include <string>

namespace engine {

class Application {
public:
    static const std::string& Version() { return version_; }
    static void SetVersion(std::string v) { version_ = std::move(v); }

    // Where saves and service records live; created by the executable before start-up.
    static const std::string& PersistentDataPath() { return dataPath_; }
    static void SetPersistentDataPath(std::string p) { dataPath_ = std::move(p); }

    static int TargetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    static void Quit() { quitRequested_ = true; }
    static bool QuitRequested() { return quitRequested_; }
    static void ResetQuit() { quitRequested_ = false; }

    // Screen size in pixels (portrait phone reference until a platform says otherwise).
    static int ScreenWidth() { return screenWidth_; }
    static int ScreenHeight() { return screenHeight_; }
    static void SetScreenSize(int w, int h) {
        screenWidth_ = w;
        screenHeight_ = h;
    }

private:
    static inline std::string version_ = CARPET_VERSION;
    static inline std::string dataPath_ = ".";
    static inline int targetFrameRate_ = -1;
    static inline bool quitRequested_ = false;
    static inline int screenWidth_ = 750;
    static inline int screenHeight_ = 1334;
};

}  // namespace engine
