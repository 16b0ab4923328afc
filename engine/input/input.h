#pragma once
// The engine's touch input, reached through engine.GetSystem<Input>(). At the start of every
// frame it drains its sources and builds that frame's touches, so every component of the frame
// sees the same fingers. A finger changes phase at most once per frame: a press and release
// inside one frame shows as Began, then Ended in the next frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/system.h"
#include "engine/input/input_source.h"
#include "engine/input/touch.h"

namespace engine {

class Input : public System {
public:
    // Told at the start of every frame what the sources delivered, before it is applied: the
    // frame's number (0 for this system's first frame), its unscaled seconds and the events in
    // the order they were drained. Events the input holds back for a later frame are told once,
    // in the frame they were drained.
    using Tap = std::function<void(long long frame, float seconds, const std::vector<FingerEvent>& events)>;
    // Tells whether a finger on the screen this frame is over the interface (or holds a press
    // that began over it); the interface's event system sets one.
    using FingerOverUITest = std::function<bool(int fingerId)>;

    // Drained from the next frame on, until it reports itself finished.
    void AddSource(std::shared_ptr<InputSource> source) { sources_.push_back(std::move(source)); }

    // This frame's touches, in the order their fingers went down (lifted ones included in the
    // frame they were lifted).
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Throws std::invalid_argument when `index` is not below touchCount().
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }

    // Set by the interface's event system; with none set, nothing is over the interface.
    void SetFingerOverUITest(FingerOverUITest test) { fingerOverUI_ = std::move(test); }
    // Whether this frame's touch of `fingerId` is over a ray-blocking interface element;
    // false when that finger is not on the screen.
    bool IsPointerOverUI(int fingerId) const;

    // One listener (a recorder); an empty one removes it.
    void SetTap(Tap tap) { tap_ = std::move(tap); }
    // --- Typed text, for the focused input field ---
    // UTF-8 text typed since the last frame; backspace arrives as "\b" and return as "\n".
    // Text added before or while this frame's sources are drained shows in this frame's
    // TextThisFrame; text added later waits for the next frame.
    void AddText(std::string_view utf8) { pendingText_.append(utf8); }
    const std::string& TextThisFrame() const { return text_; }
    // Set while an input field is focused, so a window platform asks its system for text
    // (on-screen keyboard, text events); the text arrives through AddText either way.
    void SetTextInputWanted(bool wanted) { textInputWanted_ = wanted; }
    bool textInputWanted() const { return textInputWanted_; }

    // At the start of a frame: drains the sources and builds this frame's touches.
    void BeginFrame() override;

private:
    struct Finger {
        Touch touch;
        Vec2 lastFramePosition{};
        double lastChange = 0;  // unscaled time of the touch's last change
        bool began = false;     // these three: what happened to it this frame
        bool lifted = false;
        bool canceled = false;
    };

    void StartFrame();
    void Apply(const FingerEvent& e, std::vector<int>& deferred);
    void Settle(Finger& f, double now);
    Finger* Find(int fingerId);

    std::vector<std::shared_ptr<InputSource>> sources_;
    std::vector<FingerEvent> carried_;  // events held back for the next frame
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    Tap tap_;
    long long frame_ = 0;  // the number of the next frame
    FingerOverUITest fingerOverUI_;
    std::string pendingText_;  // typed since the last frame
    std::string text_;         // this frame's
    bool textInputWanted_ = false;
};

}  // namespace engine
