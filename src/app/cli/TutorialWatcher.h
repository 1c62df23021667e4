// Watches the first-level tutorial frame by frame and tells what a player would see of it: a
// dialogue opening (with its whole text) or closing, the ring shown on a tower (its cell, and
// which way the hand sweeps) or hidden. The play and app commands print these as JSON lines.
//
// Contract: call Frame after every frame of the game being watched, on its thread; each call
// returns the happenings since the last one, in the order seen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "engine/data/Math.h"

namespace cli {

class TutorialWatcher {
public:
    std::vector<engine::JsonValue> Frame();

private:
    bool dialogue_ = false;
    std::string text_;
    bool focus_ = false;
    engine::Vector3 focusAt_;
    int sweep_ = 0;
};

// The board cell of the tower whose standing point is at `spot`, if any.
std::optional<engine::Vector3Int> CellAt(engine::Vector3 spot);

}  // namespace cli
