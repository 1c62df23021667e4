// Authored per-level camera values (level number to a value), kept in authored order. The game
// reads none of them; the camera frames each board by its own rule (BoardFraming).
#pragma once

#include <utility>
#include <vector>

namespace boss {

class LevelCamera {
public:
    std::vector<std::pair<int, float>> entries;
};

}  // namespace boss
