// Particle emission and motion. Emission is computed from the time since Play, not counted per
// frame, so a long jump of the headless clock emits what a run of short frames would have.
#include "engine/draw/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/draw/ParticleWorld.h"
#include "engine/data/Random.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Each Simulate moves the existing particles to the world's time now, then adds the bursts and
// rate emissions that have come due, each already advanced by its own age; emitting before ageing
// would count that time twice. simulatedTo_ is the time the particles stand at, while emitted_ and
// burstCycles_ remember what has been handed out since Play. live_ outlasts playing_ after a Stop,
// so leftover particles keep moving until Finish applies the stop action.
constexpr double kDueSlack = 1e-9;  // as the World's: sums of frame times land a hair early
constexpr float kTwoPi = 6.2831853f;
// No frame emits more than this many by rate: a runaway rate in content must not stall a frame.
constexpr double kMaxEmissionsPerStep = 100000;

// Exact for constant gravity, so one long step matches many short ones up to rounding. With upward
// speed 2, gravity 4 and dt 1 the height changes by 2 - 2 = 0. Position goes first because it
// needs the speed from before the step.
void Move(Particle& p, float dt, float gravity) {
    p.position.x += p.velocity.x * dt;
    p.position.y += p.velocity.y * dt - 0.5f * gravity * dt * dt;
    p.position.z += p.velocity.z * dt;
    p.velocity.y -= gravity * dt;
    p.age += dt;
}
}  // namespace

void ParticleSystem::OnEnable() {
    GetWorld().Particles().Register(this);
    // Time spent disabled must not be simulated, so the clock restarts here, before Play reads it.
    simulatedTo_ = GetWorld().Time().time;
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    playing_ = false;
    live_ = false;
    particles_.clear();
    GetWorld().Particles().Unregister(this);
}

void ParticleSystem::Play() {
    if (!IsActiveAndEnabled() || IsEmitting()) return;
    World& world = GetWorld();
    const double now = world.Time().time;
    // Particles left from an earlier play are brought up to now before simulatedTo_ is
    // overwritten, or they would lose that time.
    if (now > simulatedTo_) Age(static_cast<float>(now - simulatedTo_));
    playing_ = true;
    live_ = true;
    playStart_ = now;
    simulatedTo_ = now;
    emitted_ = 0;
    burstCycles_ = 0;
    EmitBursts(world, 0, 0);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

bool ParticleSystem::IsEmitting() const {
    if (!playing_) return false;
    return looping || OwnerPtr()->GetWorld().Time().time - playStart_ < duration;
}

void ParticleSystem::Simulate(World& world) {
    const double now = world.Time().time;
    if (!live_) {
        simulatedTo_ = now;
        return;
    }
    if (now > simulatedTo_) {
        const double from = simulatedTo_ - playStart_, to = now - playStart_;
        Age(static_cast<float>(now - simulatedTo_));
        if (playing_) {
            EmitBursts(world, from, to);
            EmitRate(world, from, to);
            // The slack lets a sum of frame times just short of the end still finish in this
            // frame.
            if (!looping && to + kDueSlack >= static_cast<double>(duration) + std::max(0.0f, startLifetime)) {
                playing_ = false;
                particles_.clear();
            }
        }
        simulatedTo_ = now;
    }
    if (!IsAlive()) Finish();
}

double ParticleSystem::FinishTime() const {
    if (!live_) return std::numeric_limits<double>::infinity();
    if (playing_) {
        if (looping) return std::numeric_limits<double>::infinity();
        return playStart_ + static_cast<double>(duration) + std::max(0.0f, startLifetime);
    }
    float longest = 0;
    for (const Particle& p : particles_) longest = std::max(longest, p.lifetime - p.age);
    // A stopped system ends with its longest-lived particle: at age 0.25 of lifetime 1, that is
    // 0.75 after simulatedTo_.
    return simulatedTo_ + static_cast<double>(longest);
}

void ParticleSystem::Age(float dt) {
    for (Particle& p : particles_) Move(p, dt, gravity);
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
}

void ParticleSystem::EmitBursts(World& world, double, double to) {
    if (burstCount <= 0) return;
    // Cycle k begins at k * duration; only a looping system has more than the first.
    const bool cycles = looping && duration > 0;
    std::int64_t last = 0;
    if (cycles) last = static_cast<std::int64_t>(std::floor(to / static_cast<double>(duration)));
    // Bursts old enough to be dead already are skipped, not simulated.
    if (cycles && startLifetime > 0) {
        // With duration 2, lifetime 3 and to = 9, oldest is 3, so cycle 4 is the first kept: it
        // began at 8 and has age 1, while cycle 3 has already reached age 3.
        const double oldest = (to - static_cast<double>(startLifetime)) / static_cast<double>(duration);
        burstCycles_ = std::max(burstCycles_, static_cast<std::int64_t>(std::floor(oldest)) + 1);
    }
    for (; burstCycles_ <= last; ++burstCycles_) {
        const double age = to - static_cast<double>(burstCycles_) * static_cast<double>(duration);
        for (int i = 0; i < burstCount; ++i) Emit(world, age);
    }
}

void ParticleSystem::EmitRate(World& world, double, double to) {
    if (emissionRate <= 0) return;
    const double rate = emissionRate;
    const double end = looping ? to : std::min(to, static_cast<double>(duration));
    const auto target = static_cast<std::int64_t>(std::floor(end * rate));
    // The n-th emission happens at n / rate; those already past their lifetime are skipped.
    std::int64_t first = emitted_ + 1;
    // With rate 4, duration 2, lifetime 1 and to = 2.5, target is 8 and this gives 7: emissions 7
    // and 8 appear at ages 0.75 and 0.5.
    first = std::max(first, static_cast<std::int64_t>(std::floor((to - static_cast<double>(startLifetime)) * rate)) + 1);
    // Over the cap, the newest emissions are kept.
    first = std::max(first, target - static_cast<std::int64_t>(kMaxEmissionsPerStep) + 1);
    for (std::int64_t n = first; n <= target; ++n) Emit(world, to - static_cast<double>(n) / rate);
    // Skipped and dropped emissions count as done, so they are not made up later.
    emitted_ = std::max(emitted_, target);
}

void ParticleSystem::Emit(World& world, double age) {
    if (startLifetime <= 0 || age >= static_cast<double>(startLifetime)) return;
    // A negative maxParticles is raised to 0 before the cast, which would otherwise turn it into a
    // huge limit.
    if (particles_.size() >= static_cast<size_t>(std::max(0, maxParticles))) return;
    Random& rng = world.Rng();
    const float angle = rng.Range(0.0f, kTwoPi);
    // The square root spreads points evenly over the disc's area: a draw of 0.25 lands at half the
    // radius, which encloses a quarter of the area.
    const float distance = shapeRadius * std::sqrt(rng.Value());
    const Vector3 dir{std::cos(angle), std::sin(angle), 0};
    Particle p;
    p.position = Owner().Position() + dir * distance;
    p.velocity = dir * startSpeed;
    p.size = startSize;
    p.color = startColor;
    p.lifetime = startLifetime;
    Move(p, static_cast<float>(std::max(0.0, age)), gravity);
    particles_.push_back(p);
}

void ParticleSystem::Finish() {
    // Cleared before the action, so later Simulate calls return early and the action runs once per
    // play.
    live_ = false;
    switch (stopAction) {
        case StopAction::None: break;
        case StopAction::Disable: Owner().SetActive(false); break;
        case StopAction::Destroy: Owner().Destroy(); break;
    }
}

}  // namespace engine
