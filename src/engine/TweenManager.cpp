// Placeholder of the TweenManager frame system.
#include "engine/TweenManager.h"

namespace engine {

void TweenManager::Step(World&) {}

}  // namespace engine
