/*
 * Advances particles with simple stepwise physics and emits new ones from a timed run. Each frame
 * moves and removes the old particles before emitting, so new ones start unaged at the object's
 * position. Bursts, the steady rate and direct Emit calls all end in EmitOne, which enforces the
 * particle limit.
 */
#include "engine/graphics/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleEmitter::Play() {
    playing_ = emitting_ = true;
    runTime_ = rateCredit_ = 0;
    // This is the first cycle's burst; EmitFromRun adds only those of later cycles.
    Emit(settings.burstCount);
}

void ParticleEmitter::Stop() {
    playing_ = emitting_ = false;
}

void ParticleEmitter::OnEnable() {
    if (settings.playOnAwake) Play();
}

void ParticleEmitter::OnDisable() {
    Stop();
    Clear();
}

void ParticleEmitter::Update() {
    Simulate(Time::deltaTime());
}

void ParticleEmitter::Simulate(float dt) {
    for (auto& p : particles_) {
        // Velocity changes before position, so gravity already affects this frame's move.
        p.velocity += settings.gravity * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        float before = runTime_;
        runTime_ += dt;
        EmitFromRun(before, runTime_);
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleEmitter::EmitFromRun(float before, float after) {
    // The floor keeps the divisions below defined for a zero duration.
    float duration = std::max(settings.duration, 1e-3f);
    if (settings.looping) {
        // A burst for every cycle boundary crossed this frame.
        int cycles = static_cast<int>(after / duration) - static_cast<int>(before / duration);
        // With duration 1, going from 0.9 to 2.1 crosses two boundaries and emits two bursts.
        Emit(cycles * settings.burstCount);
    } else if (after >= duration) {
        // Only the time left in the run earns particles: from 0.9 to 1.1 with duration 1 counts
        // 0.1 seconds.
        after = duration;
        emitting_ = false;
    }
    rateCredit_ += settings.rateOverTime * std::max(0.f, after - before);
    int due = static_cast<int>(rateCredit_);
    // Keeping the fraction makes low rates work: at 10 per second, a 0.04 second frame owes 0.4,
    // and the third such frame emits one and keeps 0.2.
    rateCredit_ -= static_cast<float>(due);
    Emit(due);
}

void ParticleEmitter::EmitOne() {
    if (static_cast<int>(particles_.size()) >= settings.maxParticles) return;
    Particle p;
    p.position = transform().position();
    p.velocity = RandomDirection() * settings.startSpeed;
    p.lifetime = settings.startLifetime;
    p.size = settings.startSize;
    p.color = settings.startColor;
    particles_.push_back(p);
    ++totalEmitted_;
}

Vec3 ParticleEmitter::RandomDirection() {
    // Uniform over the spherical cap of the cone around local +z.
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    float cosSpread = std::cos(settings.spreadAngle * std::numbers::pi_v<float> / 180.f);
    // Equal steps in cosine cover equal areas of the sphere, so directions do not bunch at the
    // axis. A spread of 0 always gives 1, straight ahead.
    float cosTheta = 1 - unit(rng_) * (1 - cosSpread);
    // Rounding could push the difference just below zero, and the root would be NaN.
    float sinTheta = std::sqrt(std::max(0.f, 1 - cosTheta * cosTheta));
    float phi = 2 * std::numbers::pi_v<float> * unit(rng_);
    Vec3 local{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
    return transform().rotation() * local;
}

}  // namespace engine
