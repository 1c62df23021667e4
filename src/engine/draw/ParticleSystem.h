// A particle effect as data, simulated by the engine and drawn by the platform's renderer.
//
// Life of a play: Play() starts a cycle of `duration` seconds (scaled time). It emits `burstCount`
// particles at the start of each cycle and `emissionRate` per second during it, from a random point
// within `shapeRadius` of the object, moving outward at `startSpeed`, pulled down by `gravity`.
// A looping system starts a new cycle when one ends; a non-looping one stops emitting after one
// cycle and is finished once `duration + startLifetime` has passed, when its last particle is gone.
// Stop() ends emission early and the system is finished when its particles are gone. At the
// moment a system finishes, `stopAction` is applied (nothing, deactivate or destroy the object).
//
// Plays by itself each time its object becomes active (OnEnable) when `playOnAwake`; becoming
// inactive stops it and clears its particles. Every random draw comes from World::Rng(), and the
// simulation is stepped by ParticleWorld at step 6 of the frame, up to the frame's time, so the
// same seed and the same frames give the same particles.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/data/Math.h"
#include "engine/draw/Particle.h"

namespace engine {

class World;

// How a renderer draws each particle of a system: the sprite, how much bigger than the particle's
// own size it is drawn (a star's thin arms need room a round dot does not), and the fewest screen
// pixels it may shrink to (0: no floor), so a sparkle still reads at phone size. A look other than
// the plain one (scale 1, no floor) also twinkles: it turns as it flies and swells in.
struct ParticleLook {
    std::string sprite = "particle_soft";
    float scale = 1;
    float minPixels = 0;

    bool Plain() const { return scale == 1 && minPixels <= 0; }
};

class ParticleSystem final : public Behaviour {
public:
    enum class StopAction { None, Disable, Destroy };

    float duration = 1;
    bool looping = false;
    float startLifetime = 1;
    float startSpeed = 1;
    float startSize = 0.1f;
    Color startColor = Color::White();
    float emissionRate = 10;  // particles per second while emitting
    int burstCount = 0;       // particles at the start of each cycle
    float gravity = 0;        // world units per second squared, downward
    float shapeRadius = 0;
    bool playOnAwake = true;
    StopAction stopAction = StopAction::None;
    int maxParticles = 1000;  // emissions beyond this many live particles are dropped
    ParticleLook look;        // authored with the effect; the simulation never reads it

    // Play does nothing while emitting, and nothing on an inactive or disabled system.
    void Play();
    void Stop();
    void Clear();
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const;
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    size_t ParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& Particles() const { return particles_; }

    // Called by ParticleWorld: advance to the world's time now, then apply the stop action if
    // the system has just finished.
    void Simulate(World& world);
    // Scaled world time at which the system will finish by itself; infinity when it will not.
    double FinishTime() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Age(float dt);
    void EmitBursts(World& world, double from, double to);
    void EmitRate(World& world, double from, double to);
    void Emit(World& world, double age);
    void Finish();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool live_ = false;        // played and not yet finished
    double playStart_ = 0;     // scaled world time of Play
    double simulatedTo_ = 0;   // scaled world time the particles are at
    std::int64_t emitted_ = 0;     // particles emitted by rate in this play
    std::int64_t burstCycles_ = 0;  // cycles whose burst is done
};

}  // namespace engine
