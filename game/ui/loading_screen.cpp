/*
 * Runs the loading picture with one sequence and a per-frame bar update, which share value and
 * loadStartedMillis_. The sequence loads the game scene, switches its canvas off, sits out the
 * minimum time and the wait for End, then switches the canvas on. Update only reads the two
 * fields.
 */
#include "game/ui/loading_screen.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/config/timestamp.h"
#include "services/analytics.h"

void LoadingScreen::Start() {
    services::Analytics::Instance().Initialize();
    StartSequence(Load());
}

void LoadingScreen::Update() {
    const float loaded = std::clamp(value / kHeldBackProgress, 0.f, 1.f);
    const float shown = loadStartedMillis_ < 0
                            ? 0.f
                            : static_cast<float>(Timestamp::timemili() - loadStartedMillis_) /
                                  static_cast<float>(kMinimumMillis);
    // Halfway through the minimum time, with the load already at 0.9, loaded is 1 and shown is
    // 0.5, so the bars stand at half.
    const float fill = std::min(loaded, std::clamp(shown, 0.f, 1.f));
    if (auto* bar = fillbar.get()) bar->fillAmount = fill;
    if (auto* bar = fillbar2.get()) bar->fillAmount = fill;
}

engine::Sequence LoadingScreen::Load() {
    co_await engine::WaitFrame{};
    auto load = engine().LoadSceneAsync(kGameSceneIndex, engine::LoadSceneMode::Additive);
    load->allowSceneActivation = false;
    const std::int64_t started = Timestamp::timemili();
    loadStartedMillis_ = started;
    while (!load->isDone) {
        value = load->progress;
        // Progress halts at this mark until activation is allowed, so without this line isDone
        // would not come true and the loop would not end.
        if (load->progress >= kHeldBackProgress) load->allowSceneActivation = true;
        co_await engine::WaitFrame{};
    }
    HideMainCanvas();
    co_await engine::WaitEndOfFrame{};

    value = kHeldBackProgress;
    const std::int64_t elapsed = Timestamp::timemili() - started;
    // A load that took 1200 ms leaves 1800 ms, a wait of 1.8 seconds.
    if (elapsed < kMinimumMillis)
        co_await engine::WaitSeconds{static_cast<float>(kMinimumMillis - elapsed) / 1000.f};
    while (!endRequest) co_await engine::WaitEndOfFrame{};
    RevealMainCanvas();
    // Comes last, since the scene being unloaded holds this component and its sequence.
    engine().UnloadSceneAsync(kLoadingSceneIndex);
}

void LoadingScreen::HideMainCanvas() {
    auto* main = engine().FindWithTag(kMainCanvasTag);
    auto* found = main ? main->GetComponent<engine::Canvas>() : nullptr;
    if (!found) {
        // The game still comes up; only the moment it is shown is not ours to choose.
        engine::Log::Error(std::string("loading screen: the game scene has no object tagged ") +
                           kMainCanvasTag + " with a canvas");
        return;
    }
    canvas = found->handle<engine::Canvas>();
    found->SetEnabled(false);
}

void LoadingScreen::RevealMainCanvas() const {
    if (auto* main = canvas.get()) main->SetEnabled(true);
}
