// Names of the actor kinds, as level maps write them.
#include "actors/EntityType.h"

namespace actors {

namespace {
// Indexed by the enum's value, so the order must match EntityType.h: "Food" sits at index 4
// because Food = 4. A kind added there needs its name at the same place here.
constexpr const char* kNames[] = {"None", "Player", "Enemy", "Princess", "Food", "Sword", "Key", "PadLock", "Spikes", "Trap"};
}

std::optional<EntityType> EntityTypeFromName(const std::string& name) {
    for (int i = 0; i < static_cast<int>(sizeof kNames / sizeof kNames[0]); ++i)
        if (name == kNames[i]) return static_cast<EntityType>(i);
    return std::nullopt;
}

const char* EntityTypeName(EntityType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(sizeof kNames / sizeof kNames[0]) ? kNames[i] : "None";
}

}  // namespace actors
