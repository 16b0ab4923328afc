/*
 * Steps an engine frame by frame and checks how a particle emitter creates, ages and removes
 * particles. Each test fills a ParticleSettings, hands it to MakeEmitter, and starts particles
 * through Emit, Play or playOnAwake. The tests then compare the particles alive with the running
 * total emitted, which does not fall when particles die or are cleared.
 */
#include "engine/graphics/particle_emitter.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "tests/support/frame_step.h"

using engine::ParticleEmitter;
using engine::ParticleSettings;

namespace {

using testing_support::kFrame;

class ParticleTest : public ::testing::Test {
protected:
    ParticleEmitter& MakeEmitter(ParticleSettings s) {
        auto& obj = e.CreateScene("test").CreateObject("fx");
        // Placed before the component is added, because an emitter with playOnAwake bursts as soon
        // as it is added.
        obj.transform().SetPosition({1, 2, 3});
        return obj.AddComponent<ParticleEmitter>(s);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Step(kFrame);
    }
    engine::Engine e;
};

TEST_F(ParticleTest, EmittedParticlesLiveTheirLifetimeUnderGravity) {
    ParticleSettings s;
    s.startLifetime = 0.5f;
    s.startSpeed = 0;
    s.gravity = {0, -10, 0};
    auto& fx = MakeEmitter(s);

    fx.Emit(100);
    EXPECT_EQ(fx.particleCount(), 100u);
    EXPECT_FALSE(fx.isPlaying());  // emitting is not a run
    EXPECT_EQ(fx.particles()[0].position, (engine::Vec3{1, 2, 3}));

    Frames(15);  // 0.25 s
    EXPECT_EQ(fx.particleCount(), 100u);
    // Gravity of -10 over 0.25 s gives -2.5.
    EXPECT_NEAR(fx.particles()[0].velocity.y, -2.5f, 1e-3f);
    EXPECT_LT(fx.particles()[0].position.y, 2.f);

    // 31 frames in all, about 0.52 s, just past the lifetime of 0.5 s.
    Frames(16);
    EXPECT_EQ(fx.particleCount(), 0u);
    EXPECT_EQ(fx.totalEmitted(), 100u);
}

TEST_F(ParticleTest, MaxParticlesCapsEmission) {
    ParticleSettings s;
    s.maxParticles = 30;
    auto& fx = MakeEmitter(s);
    fx.Emit(20);
    // Room is left for 10 of these 20; the rest are dropped and not counted as emitted.
    fx.Emit(20);
    EXPECT_EQ(fx.particleCount(), 30u);
    EXPECT_EQ(fx.totalEmitted(), 30u);
}

TEST_F(ParticleTest, ARunEmitsItsBurstAndRateThenEnds) {
    ParticleSettings s;
    s.burstCount = 5;
    s.rateOverTime = 60;  // one a frame
    s.duration = 0.5f;
    s.startLifetime = 0.25f;
    auto& fx = MakeEmitter(s);

    fx.Play();
    EXPECT_TRUE(fx.isPlaying());
    // The burst comes from Play itself, before a frame has run.
    EXPECT_EQ(fx.particleCount(), 5u);

    Frames(50);  // the run emitted for 0.5 s and its last particles have died since
    // 60 a second for 0.5 s adds 30 to the burst of 5; the margin of 1 covers the frame on which
    // the run ends.
    EXPECT_NEAR(static_cast<double>(fx.totalEmitted()), 5 + 30, 1);
    EXPECT_EQ(fx.particleCount(), 0u);
    EXPECT_FALSE(fx.isPlaying());
}

TEST_F(ParticleTest, LoopingRunBurstsEveryCycleUntilStopped) {
    ParticleSettings s;
    s.burstCount = 10;
    s.duration = 0.25f;
    s.looping = true;
    s.startLifetime = 5;
    auto& fx = MakeEmitter(s);

    fx.Play();
    Frames(61);  // just over 1 s: four more cycles have begun
    // Bursts at 0, 0.25, 0.5, 0.75 and 1 s make 5 x 10.
    EXPECT_EQ(fx.totalEmitted(), 50u);

    fx.Stop();
    Frames(30);
    EXPECT_EQ(fx.totalEmitted(), 50u);
    EXPECT_EQ(fx.particleCount(), 50u);  // stopping lets live particles finish
    EXPECT_FALSE(fx.isPlaying());
}

TEST_F(ParticleTest, HidingClearsAndShowingReplaysWhenPlayOnAwake) {
    ParticleSettings s;
    s.burstCount = 8;
    s.playOnAwake = true;
    auto& fx = MakeEmitter(s);
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_EQ(fx.particleCount(), 8u);

    fx.gameObject().SetActive(false);
    EXPECT_EQ(fx.particleCount(), 0u);
    EXPECT_FALSE(fx.isPlaying());

    fx.gameObject().SetActive(true);
    EXPECT_EQ(fx.particleCount(), 8u);
    // Clearing keeps the total: 8 from waking plus 8 from the replay.
    EXPECT_EQ(fx.totalEmitted(), 16u);
}

TEST_F(ParticleTest, StoppedTimeFreezesParticles) {
    ParticleSettings s;
    s.startLifetime = 0.1f;
    auto& fx = MakeEmitter(s);
    fx.Emit(3);
    engine::Time::SetTimeScale(0);
    // At normal speed these 30 frames would last 0.5 s, five lifetimes.
    Frames(30);
    EXPECT_EQ(fx.particleCount(), 3u);
    EXPECT_EQ(fx.particles()[0].age, 0.f);
}

}  // namespace
