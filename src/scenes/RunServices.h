// The run-long services every authored scene holds: the object pool, the audio manager, the ads
// manager and the analytics manager (the menu adds the start-up service). Each is authored into
// every scene; the first instance of a run keeps its scene object across loads and a later copy
// removes itself, so whichever scene a run opens first makes them.
#pragma once

namespace engine {
class World;
class Resources;
}  // namespace engine

namespace services {
class EffectTemplates;
}

namespace scenes {

void BuildRunServices(engine::World& world);

// The effect templates read once per run: the pool tells them apart by identity, so every scene
// must hand it the same ones.
const services::EffectTemplates& AuthoredEffects(const engine::Resources& resources);

}  // namespace scenes
