// The watched-video counter of a skin type, kept in the preference store.
#include "progress/HeroSkin.h"

#include "engine/store/PreferenceStore.h"
#include "engine/scene/World.h"

namespace progress {

std::string HeroSkin::AdKey(PlayerType type) { return "Ad_" + PlayerTypeName(type); }

int HeroSkin::Ad() const {
    engine::World* world = engine::World::Current();
    return world ? world->Prefs().GetInt(AdKey(playerType), 0) : 0;
}

void HeroSkin::SetAd(int value) const {
    if (engine::World* world = engine::World::Current()) world->Prefs().SetInt(AdKey(playerType), value);
}

}  // namespace progress
