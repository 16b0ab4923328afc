/*
 * Builds a canvas with a dark panel and a centred caption, then drives them each frame from the
 * engine's FrameTimes. The component sits on the root while only the panel is switched, so hiding
 * the panel doesn't stop Update, which can show it again.
 */
#include "engine/ui/frame_time_overlay.h"

#include <array>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/frame_times.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

FrameTimeOverlay& FrameTimeOverlay::Add(Engine& engine) {
    GameObject& root = engine.PersistentScene().CreateObject("FrameTimeOverlay");
    root.AddComponent<Canvas>().sortOrder = kSortOrder;
    GameObject& panel = root.CreateChild("Panel");
    // Under the top band, where a game's HUD usually ends, and clear of the bottom's buttons.
    panel.AddComponent<RectTransform>().Place({0.5f, 0}, {0.5f, 0}, {0, 212}, {430, 52});
    auto& back = panel.AddComponent<Image>();
    back.color = {0, 0, 0, 0.6f};
    back.raycastTarget = false;
    GameObject& caption = panel.CreateChild("Caption");
    caption.AddComponent<RectTransform>();
    auto& text = caption.AddComponent<Text>();
    text.fontSize = 28;
    text.alignment = HorizontalAlignment::Center;
    text.verticalAlignment = VerticalAlignment::Middle;
    text.raycastTarget = false;
    auto& overlay = root.AddComponent<FrameTimeOverlay>();
    overlay.panel_ = panel.handle();
    overlay.label_ = text.handle<Text>();
    panel.SetActive(false);
    return overlay;
}

// Takes seconds and prints milliseconds: 0.0042 becomes "4.2 ms". Output past 63 characters is cut
// off.
std::string FrameTimeOverlay::Caption(float lastSeconds, float percentile99Seconds) {
    std::array<char, 64> buf{};
    std::snprintf(buf.data(), buf.size(), "frame %.1f ms   p99 %.1f ms", lastSeconds * 1000,
                  percentile99Seconds * 1000);
    return buf.data();
}

void FrameTimeOverlay::Update() {
    const FrameTimes* times = engine().GetSystem<FrameTimes>();
    GameObject* panel = panel_.get();
    if (!panel) return;
    const bool show = times && times->shown();
    panel->SetActive(show);
    // The time also adds up while hidden, so after a quarter second out of sight the figures
    // refresh on the first frame shown.
    sinceRefresh_ += Time::unscaledDeltaTime();
    if (!show || sinceRefresh_ < kRefreshSeconds) return;
    // Starting again from zero drops any overshoot, so one long frame causes one refresh.
    sinceRefresh_ = 0;
    if (Text* text = label_.get()) text->text = Caption(times->Last(), times->Percentile99());
}

}  // namespace engine
