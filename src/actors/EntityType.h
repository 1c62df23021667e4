// The kinds of actor that stand on the board; the values are the ones level maps name.
#pragma once

#include <optional>
#include <string>

namespace actors {

enum class EntityType { None = 0, Player = 1, Enemy = 2, Princess = 3, Food = 4, Sword = 5, Key = 6, PadLock = 7, Spikes = 8, Trap = 9 };

// "Player" -> Player, and so on; nothing for an unknown name.
std::optional<EntityType> EntityTypeFromName(const std::string& name);
const char* EntityTypeName(EntityType type);

}  // namespace actors
