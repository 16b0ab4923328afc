#pragma once
// Facts about the running application that any code may read: version, data folder, target
// frame rate and the quit request. One application per process, as on a phone.
#include <string>

#include "engine/core/reference_screen.h"

namespace engine {

// What a platform tells the game besides input: the application going to the background and
// coming back, losing and gaining focus.
enum class ApplicationEvent { Pause, Resume, FocusLost, FocusGained };

// The kind of device the build runs on. The desktop build, in a window or headless, is neither
// a phone nor Android nor iOS: what a scene removes on phones stays there.
enum class RuntimePlatform { Desktop, Android, IPhone };

class Application {
public:
    static const std::string& Version() { return version_; }
    static void SetVersion(std::string v) { version_ = std::move(v); }

    // Where saves and service records live; created by the executable before start-up.
    static const std::string& PersistentDataPath() { return dataPath_; }
    static void SetPersistentDataPath(std::string p) { dataPath_ = std::move(p); }

    static int TargetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    static RuntimePlatform RunsOn() { return platform_; }
    static bool IsPhone() { return platform_ != RuntimePlatform::Desktop; }
    // Tests only: behaves as the build for `platform` would.
    static void SetRunsOn(RuntimePlatform platform) { platform_ = platform; }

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

    // Screen density in dots per inch. A platform with a screen reports the one its display
    // gives; without one (headless, or a display that does not say) it stays at 320, the
    // density of a phone whose screen is the 750 x 1334 reference.
    static float ScreenDpi() { return screenDpi_; }
    static void SetScreenDpi(float dpi) { screenDpi_ = dpi; }

    // What the device's shaders can do, as 10 x major + minor of a shader model: 45 for an
    // OpenGL 4.5 context (shader model 4.5). Set by the platform that opened the graphics
    // context from the context's actual version; 0 when nothing draws (headless), so code that
    // asks for "above 44" picks its plain path there.
    static int GraphicsShaderLevel() { return graphicsShaderLevel_; }
    static void SetGraphicsShaderLevel(int level) { graphicsShaderLevel_ = level; }

private:
    static inline std::string version_ = CARPET_VERSION;
    static inline std::string dataPath_ = ".";
    static inline int targetFrameRate_ = -1;
    static inline bool quitRequested_ = false;
#if defined(__ANDROID__)
    static inline RuntimePlatform platform_ = RuntimePlatform::Android;
#else
    static inline RuntimePlatform platform_ = RuntimePlatform::Desktop;
#endif
    static inline int screenWidth_ = kReferenceScreenWidth;
    static inline int screenHeight_ = kReferenceScreenHeight;
    static inline int graphicsShaderLevel_ = 0;
    static inline float screenDpi_ = 320;
};

}  // namespace engine
