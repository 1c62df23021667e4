// How a looping tween begins its next pass.
#pragma once

namespace engine {

// Restart jumps back to the start value; Yoyo runs the pass backwards. Sequences always restart.
enum class LoopType { Restart, Yoyo };

}  // namespace engine
