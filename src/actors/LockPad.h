// A padlock: locks its tile block from start-up until a key is taken, then fades out and stays.
#pragma once

#include "actors/StaticItem.h"

namespace actors {

class LockPad : public StaticItem {
public:
    // Called by the hero after the padlock's records on its block are cleared and it has left
    // the game controller's padLocks.
    void Hide();
};

}  // namespace actors
