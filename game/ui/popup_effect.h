#pragma once
// The opening animation of a popup window: each time the window is shown, its animator plays
// "animacjaokna". The animator controller "PopupEffect" is loaded from the resources once per
// scene and shared by every popup of that scene.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene.h"
#include "engine/graphics/animator.h"

class PopupEffect : public engine::Component {
public:
    static constexpr const char* kControllerName = "PopupEffect";
    static constexpr const char* kOpeningState = "animacjaokna";

    // Shared by the popups of `scene`; loaded by the first one there that needs it (null before,
    // and for no scene).
    static engine::AnimatorControllerPtr controller(const engine::Scene* scene);
    engine::Handle<engine::Animator> animator;  // the animator on the same object

    // Before the first frame: loads the shared controller if needed and gives it to the animator.
    void Start() override { Prepare(); }
    // Each time the window is shown: prepares first if need be, then plays the opening.
    void OnEnable() override;

private:
    // What the scene's popups share, kept in the scene's registry.
    struct Shared {
        engine::AnimatorControllerPtr controller;
    };

    void Prepare();
};
