// Placeholder of the TweenManager frame system; filled in by its own change.
#pragma once

#include "engine/FrameSystem.h"

namespace engine {

class TweenManager final : public FrameSystem {
public:
    void Step(World& world) override;
};

}  // namespace engine
