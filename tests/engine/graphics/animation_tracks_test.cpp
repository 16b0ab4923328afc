// Colour, alpha and active tracks, and tracks on descendants by path.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/graphics/animation_clip.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/tintable.h"

using engine::AnimationClip;
using engine::Color;
using engine::GameObject;

namespace {

// Keeps the last colour set, so a test can read back what a track wrote.
class Tint : public engine::Component, public engine::Tintable {
public:
    Color tint() const override { return c; }
    void SetTint(Color v) override { c = v; }
    Color c = Color::White();
};

void ExpectNear(Color a, Color b) {
    EXPECT_NEAR(a.r, b.r, 1e-4f);
    EXPECT_NEAR(a.g, b.g, 1e-4f);
    EXPECT_NEAR(a.b, b.b, 1e-4f);
    EXPECT_NEAR(a.a, b.a, 1e-4f);
}

// Builds the tree Popup / Panel / Title, with a Tint on Popup and Title but none on Panel. The
// engine is declared before the root, whose initialiser needs it; the pointers are filled in the
// constructor's body, after their null initialisers have run.
class AnimationTracks : public ::testing::Test {
public:
    AnimationTracks() {
        panel = &root.CreateChild("Panel");
        title = &panel->CreateChild("Title");
        titleTint = &title->AddComponent<Tint>();
        rootTint = &root.AddComponent<Tint>();
    }
    engine::Engine e;
    GameObject& root = e.CreateScene("ui").CreateObject("Popup");
    GameObject* panel = nullptr;
    GameObject* title = nullptr;
    Tint* titleTint = nullptr;
    Tint* rootTint = nullptr;
    AnimationClip clip;
};

TEST_F(AnimationTracks, ColourInterpolatesAndAlphaOverridesItsChannel) {
    clip.color = {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}};
    // At 0.5 s this track gives 0.5 / 2 = 0.25, which replaces the alpha of 1 that the colour keys
    // carry; red and blue are both halfway.
    clip.alpha = {{0, 0}, {2, 1}};
    clip.Sample(root, 0.5f);
    ExpectNear(rootTint->c, {0.5f, 0, 0.5f, 0.25f});
    clip.Sample(root, 5);  // held at the ends
    ExpectNear(rootTint->c, {0, 0, 1, 1});
    // The longest track decides: colour ends at 1 s, alpha at 2 s.
    EXPECT_EQ(clip.length(), 2);
}

TEST_F(AnimationTracks, AnAlphaTrackAloneKeepsTheColour) {
    rootTint->c = {0.2f, 0.4f, 0.6f, 1};
    // Falls from 1 to 0, so at 0.75 s the alpha is 0.25, while red, green and blue keep what the
    // component already had.
    clip.alpha = {{0, 1}, {1, 0}};
    clip.Sample(root, 0.75f);
    ExpectNear(rootTint->c, {0.2f, 0.4f, 0.6f, 0.25f});
}

TEST_F(AnimationTracks, ActiveKeysSwitchAtTheirTimes) {
    auto& t = clip.Track("Panel");
    // Active keys do not blend: each holds until the next one. Before 0.5 s the first key's value
    // already applies, so the panel is off at 0 s too.
    t.active = {{0.5f, false}, {1, true}, {1.5f, false}};
    const struct {
        float time;
        bool active;
    } steps[] = {{0, false}, {0.49f, false}, {1, true}, {1.2f, true}, {1.5f, false}, {9, false}};
    for (auto s : steps) {
        clip.Sample(root, s.time);
        EXPECT_EQ(panel->activeSelf(), s.active) << "at " << s.time;
    }
}

TEST_F(AnimationTracks, TracksOnDescendantsByPathAndMissingPathsSkipped) {
    clip.Track("Panel/Title").scale = {{0, {0, 0, 0}}, {1, {1, 1, 1}}};
    // Nothing has this path; sampling passes over the track and still poses the others.
    clip.Track("Panel/Nobody").position = {{0, {1, 1, 1}}};
    clip.Track("Panel").position = {{0, {0, 0, 0}}, {1, {0, 100, 0}}};
    clip.Track("Panel/Title").alpha = {{0, 0}, {3, 1}};  // found, not added again
    // Title, Nobody and Panel: the second request for "Panel/Title" returned the track that
    // already held the scale keys.
    EXPECT_EQ(clip.tracks.size(), 3u);
    clip.Sample(root, 0.5f);
    EXPECT_EQ(title->transform().localScale(), (engine::Vec3{0.5f, 0.5f, 0.5f}));
    // The alpha keys run over 3 s, so at 0.5 s the value is 0.5 / 3 = 1/6.
    EXPECT_NEAR(titleTint->c.a, 1.f / 6, 1e-5f);
    EXPECT_EQ(panel->transform().localPosition(), (engine::Vec3{0, 50, 0}));
    // The clip's own tracks are empty, so the root keeps its scale and colour although the clip
    // was sampled on it.
    EXPECT_EQ(root.transform().localScale(), engine::Vec3::One());
    EXPECT_EQ(rootTint->c, Color::White());
    EXPECT_EQ(clip.length(), 3);  // the descendants' tracks count
}

TEST_F(AnimationTracks, AnAnimatorPlaysThemFrameByFrame) {
    auto pop = std::make_shared<AnimationClip>();
    pop->Track("Panel").active = {{0, false}, {0.5f, true}};
    pop->Track("Panel/Title").color = {{0, Color::Clear()}, {1, Color::White()}};
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Idle").AddState("Pop", pop, "Idle");
    auto& animator = root.AddComponent<engine::Animator>(controller);
    animator.Play("Pop");
    // Play poses the objects at once, without waiting for a Step, so the key at 0 s has already
    // hidden the panel.
    EXPECT_FALSE(panel->activeSelf());
    for (int i = 0; i < 45; ++i) e.Step(1.f / 60);  // 0.75 s
    EXPECT_TRUE(panel->activeSelf());
    // At 0.75 s the colour is three quarters of the way from clear to white, alpha included, and
    // the panel's key at 0.5 s has passed.
    ExpectNear(titleTint->c, {0.75f, 0.75f, 0.75f, 0.75f});
}

}  // namespace
