// The services authored into every scene.
#include "scenes/RunServices.h"

#include <vector>

#include "engine/data/Log.h"
#include "engine/data/Resources.h"
#include "engine/scene/World.h"
#include "monetisation/AdsManager.h"
#include "monetisation/FireBaseManager.h"
#include "services/AudioManager.h"
#include "services/EffectTemplates.h"
#include "services/ObjectPool.h"
#include "services/SoundList.h"

namespace scenes {

namespace {

// The list is loaded on the first call and kept in a function static, so later scenes get the same
// list without reading it again, and `resources` matters on that first call only. A failed load is
// logged once and leaves an empty list for the rest of the run; it isn't tried again.
const std::vector<services::Sound>& Sounds(const engine::Resources& resources) {
    static const std::vector<services::Sound> sounds = [&] {
        const engine::Result<services::SoundList> r = services::SoundList::Load(resources);
        if (!r) engine::Log::Error("Sounds not loaded: " + r.error());
        return r ? r->Sounds() : std::vector<services::Sound>();
    }();
    return sounds;
}

}  // namespace

// Returns a reference to one static object, so every caller sees the same templates at the same
// address. A failed load is logged once, and a default-constructed set then stands in for good.
const services::EffectTemplates& AuthoredEffects(const engine::Resources& resources) {
    static const services::EffectTemplates effects = [&] {
        engine::Result<services::EffectTemplates> r = services::EffectTemplates::Load(resources);
        if (!r) engine::Log::Error("Effects not loaded: " + r.error());
        return std::move(r).ValueOr(services::EffectTemplates());
    }();
    return effects;
}

// Runs for each scene built; the catalogues behind it are read only the first time.
void BuildRunServices(engine::World& world) {
    const services::EffectTemplates& effects = AuthoredEffects(world.GetResources());
    world.CreateObject("ObjectPool")->AddBehaviour<services::ObjectPool>()->SetPrefAmount(effects.poolAmounts);
    world.CreateObject("AudioManager")->AddBehaviour<services::AudioManager>()->sounds = Sounds(world.GetResources());
    world.CreateObject("AdsManager")->AddBehaviour<monetisation::AdsManager>();
    // Authored, not made on first use: it has started (and its check has completed) before the
    // first level of a run is reported.
    world.CreateObject("FireBaseManager")->AddBehaviour<monetisation::FireBaseManager>();
}

}  // namespace scenes
