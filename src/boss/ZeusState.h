// Where the boss is in its fight; only the return from "hurt" to "idle" reads it.
#pragma once

namespace boss {

enum class ZeusState : int { Idle = 0, Hurt = 1, Begone = 2 };

}  // namespace boss
