// The phases of one attempt at a level, as the game controller and the actors read them.
#pragma once

namespace core {

// None until the hero's entrance has finished; Win and Loose are final (a retry reloads the scene).
enum class GameState { None = 0, Playing = 1, Win = 2, Loose = 3 };

}  // namespace core
