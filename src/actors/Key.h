// A key: an item whose floating part is a separate transform; taking it opens the padlocks.
#pragma once

#include "actors/StaticItem.h"

namespace actors {

class Key : public StaticItem {
public:
    // Editor-set: the part of the key that floats; the picture stays still.
    engine::Ref<engine::SceneObject> particleTf;

    engine::Routine DoMoveIE() override;

protected:
    void OnStart() override;
};

}  // namespace actors
