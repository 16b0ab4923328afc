#pragma once
// Point particles for effects (dust, sparks, confetti), simulated on the CPU in world space so
// that a renderer only has to draw a billboard per particle. A run started by Play emits a
// burst and then a steady rate for `duration` seconds (again and again when looping); Emit
// adds particles at once, playing or not. Time is the frame's scaled time.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

struct Particle {
    Vec3 position{};               // world space
    Vec3 velocity{};               // units per second
    float age = 0;                 // seconds since it was emitted
    float lifetime = 1;            // seconds it lives; it is removed once age reaches this
    float size = 0.1f;             // billboard width in world units
    Color color = Color::White();  // billboard tint
};

struct ParticleSettings {
    float startLifetime = 1;  // seconds each particle lives
    float startSpeed = 5;     // units per second along its emission direction
    float spreadAngle = 25;   // half angle, in degrees, of the cone around the object's forward axis
    Vec3 gravity{};           // acceleration in units per second squared
    float startSize = 0.1f;   // billboard width in world units
    Color startColor = Color::White();  // billboard tint
    int maxParticles = 1000;            // emissions beyond this many live particles are dropped
    float duration = 1;                 // seconds one run (or one loop cycle) emits for
    bool looping = false;               // start the next cycle when one ends, until Stop
    float rateOverTime = 0;             // particles per second while a run emits
    int burstCount = 0;                 // particles emitted at once when a run or loop cycle starts
    bool playOnAwake = false;           // start a run whenever the emitter is shown
};

class ParticleEmitter : public Cloneable<ParticleEmitter> {
public:
    ParticleEmitter() = default;
    explicit ParticleEmitter(ParticleSettings s) : settings(s) {}
    // A copy takes the settings and starts with no particles.
    ParticleEmitter(const ParticleEmitter& o) : Cloneable(o), settings(o.settings) {}

    ParticleSettings settings;

    // Adds `count` particles now at the object's position.
    void Emit(int count);
    // Starts a run from its beginning (its burst is emitted at once).
    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    // Removes every live particle.
    void Clear() { particles_.clear(); }

    // From Play until Stop, or until a run that does not loop has emitted for its duration
    // and its last particle has died.
    bool isPlaying() const { return playing_; }
    std::size_t particleCount() const { return particles_.size(); }
    // Every particle emitted since the emitter was made.
    std::uint64_t totalEmitted() const { return totalEmitted_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // Each time the emitter becomes active and enabled: starts a run when playOnAwake.
    void OnEnable() override;
    // Each time it stops being active and enabled: stops and removes its particles.
    void OnDisable() override;
    // Every frame: ages and moves the particles, then emits what the run asks for.
    void Update() override;

private:
    void Simulate(float dt);
    void EmitFromRun(float before, float after);
    void EmitOne();
    Vec3 RandomDirection();

    std::minstd_rand rng_;  // its own stream, so effects never shift the game's random draws
    std::vector<Particle> particles_;
    std::uint64_t totalEmitted_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    float runTime_ = 0;     // seconds since the run started
    float rateCredit_ = 0;  // fractional particles owed by the rate
};

}  // namespace engine
