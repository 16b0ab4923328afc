#pragma once
// The loading scene's screen. It loads the game scene beside its own in the background with
// the scene's activation held back until the load has got that far, shows the progress on two
// fill bars, keeps the loading picture up for at least three seconds from the start of the load
// and until the game scene declares itself ready (End), then reveals the game scene's main
// canvas and unloads the loading scene, this screen included. Without End the picture stays
// and the game's canvas stays hidden.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/sequence.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

class LoadingScreen : public engine::Component {
public:
    static constexpr int kLoadingSceneIndex = 0;
    static constexpr int kGameSceneIndex = 1;
    // The game scene's main canvas is the object with this tag.
    static constexpr const char* kMainCanvasTag = "CanvasMain";
    // The picture stays up at least this long from the start of the load.
    static constexpr std::int64_t kMinimumMillis = 3000;
    // Progress stops here until the loaded scene is allowed to activate.
    static constexpr float kHeldBackProgress = 0.9f;

    engine::Handle<engine::Image> fillbar;   // main progress bar (scene data)
    engine::Handle<engine::Image> fillbar2;  // second bar that mirrors the first (scene data)
    float value = 0;                         // load progress, 0 to 0.9
    bool endRequest = false;                 // set by End
    engine::Handle<engine::Canvas> canvas;   // the game scene's main canvas, once loaded

    // May be called at any time; takes effect once the minimum display time has passed, at the
    // end of a frame.
    void End() { endRequest = true; }

    // Before the first frame: initialises analytics and starts the load.
    void Start() override;
    // Every frame: both bars show the lesser of value / 0.9 and the share of the minimum
    // display time gone by, so they move steadily to full over the time the picture is up
    // instead of standing full while it waits.
    void Update() override;

private:
    std::int64_t loadStartedMillis_ = -1;  // Timestamp::timemili() at the load's start
    engine::Sequence Load();
    void HideMainCanvas();
    void RevealMainCanvas() const;
};
