// Everything wrong with a level map, for a designer: where the level template builder stops at
// the first fault that makes a map unplayable, this lists every problem it finds, each naming the
// object or tile it concerns. It also finds faults the game would let through but that break a
// level (two actors on one tower, a padlock no key opens, two towers in one screen column).
#pragma once

#include <string>
#include <vector>

#include "core/LevelMap.h"

namespace core {

// The problems of a map that read, in the map's order: board first, then each object, then the
// map as a whole. Empty when the map is sound.
std::vector<std::string> FindLevelProblems(const LevelMap& map);

}  // namespace core
