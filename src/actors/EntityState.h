// What an actor is doing; the hero uses the last four only.
#pragma once

namespace actors {

enum class EntityState { None = 0, Idle = 1, Move = 2, Attack = 3, Die = 4, Victory = 5, WinPrincess = 6, Guard = 7, AttackBoss = 8 };

}  // namespace actors
