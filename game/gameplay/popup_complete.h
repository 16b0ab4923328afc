#pragma once
// The completion popup at the end of a carpet: it shows the stars and the level just finished,
// and its collect button starts the next carpet. It pays no reward and offers no video: there
// is no account or ad manager yet. It opens and closes as a window of the window stack; while
// open its dim covers the screen and takes every press.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/graphics/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

class CarpetManagement;

class Popup_Complete : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> Stars;  // star images, index 0 first
    engine::Handle<engine::Button> Button1x;                // collects once
    engine::Handle<engine::Text> Title;                     // "Level N Completed!"
    engine::Handle<engine::Animator> animator;              // on the popup's own object
    engine::Handle<CarpetManagement> management;            // given by StartPopup

    // Once, before its first frame: takes its animator and listens to the collect button.
    void Start() override;
    // Each time it is hidden: back to the idle pose, so the next opening starts from there.
    void OnDisable() override;

    // Opens the popup as a window with the carpet's stars: star i shows when i <= stars (the
    // last stage's star is not counted yet).
    void StartPopup(std::int32_t stars, CarpetManagement& management);
    // The collect button: collects once.
    void Click() { Close(1); }
    // Starts the next carpet and closes every window; `multiplier` (of the reward) is not used yet.
    void Close(std::int32_t multiplier);

    bool IsOpen() const;

private:
    void TakeAnimator();
};
