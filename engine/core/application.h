#pragma once
// Facts about the running application that any code may read: version, data folder, target
// frame rate, screen and the quit request.
#include <string>

#include "engine/core/reference_screen.h"

namespace engine {

// What a platform tells the game besides input: the application going to the background and
// coming back, losing and gaining focus.
enum class ApplicationEvent { Pause, Resume, FocusLost, FocusGained };

// The kind of device the build runs on. The desktop build, in a window or headless, is neither
// a phone nor Android nor iOS: what a scene removes on phones stays there.
enum class RuntimePlatform { Desktop, Android, IPhone };

// The facts Application reports, kept by each engine. An engine starts from those set while
// no engine lived (the executable's data folder, the platform's screen), without a quit request.
struct ApplicationState {
    std::string version = CARPET_VERSION;
    std::string dataPath = ".";
    int targetFrameRate = -1;
    bool quitRequested = false;
#if defined(__ANDROID__)
    RuntimePlatform platform = RuntimePlatform::Android;
#else
    RuntimePlatform platform = RuntimePlatform::Desktop;
#endif
    int screenWidth = kReferenceScreenWidth;
    int screenHeight = kReferenceScreenHeight;
    int graphicsShaderLevel = 0;
    float screenDpi = 320;
};

// Reads and sets the current engine's facts (see Engine::MadeCurrent); while no engine lives,
// the process's own.
class Application {
public:
    static const std::string& Version() { return State().version; }
    static void SetVersion(std::string v) { State().version = std::move(v); }

    // Where saves and service records live; created by the executable before start-up.
    static const std::string& PersistentDataPath() { return State().dataPath; }
    static void SetPersistentDataPath(std::string p) { State().dataPath = std::move(p); }

    static int TargetFrameRate() { return State().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }

    static RuntimePlatform RunsOn() { return State().platform; }
    static bool IsPhone() { return State().platform != RuntimePlatform::Desktop; }
    // Tests only: behaves as the build for `platform` would.
    static void SetRunsOn(RuntimePlatform platform) { State().platform = platform; }

    static void Quit() { State().quitRequested = true; }
    static bool QuitRequested() { return State().quitRequested; }
    static void ResetQuit() { State().quitRequested = false; }

    // Screen size in pixels (portrait phone reference until a platform says otherwise).
    static int ScreenWidth() { return State().screenWidth; }
    static int ScreenHeight() { return State().screenHeight; }
    static void SetScreenSize(int w, int h) {
        State().screenWidth = w;
        State().screenHeight = h;
    }

    // Screen density in dots per inch. A platform with a screen reports the one its display
    // gives; without one (headless, or a display that does not say) it stays at 320, the
    // density of a phone whose screen is the 750 x 1334 reference.
    static float ScreenDpi() { return State().screenDpi; }
    static void SetScreenDpi(float dpi) { State().screenDpi = dpi; }

    // What the device's shaders can do, as 10 x major + minor of a shader model: 45 for an
    // OpenGL 4.5 context (shader model 4.5). Set by the platform that opened the graphics
    // context from the context's actual version; 0 when nothing draws (headless), so code that
    // asks for "above 44" picks its plain path there.
    static int GraphicsShaderLevel() { return State().graphicsShaderLevel; }
    static void SetGraphicsShaderLevel(int level) { State().graphicsShaderLevel = level; }

private:
    friend class Engine;
    static ApplicationState& State() { return *state_; }
    // The current engine's facts, pointed to by the engine made current; while no engine
    // lives, the process's own, which the next engine made starts from.
    static inline ApplicationState withoutEngine_;
    static inline ApplicationState* state_ = &withoutEngine_;
};

}  // namespace engine
