// Process-wide settings that carry values from one scene to the next within a run.
//
// Read and written directly by the game's classes (level select writes LevelSelect, the game scene
// resets CoinVsZeus, level loading sets ShowBattleZeus). They are not stored: a new process starts
// from the initial values below. Each thread has its own (a hint search plays games on a worker).
#pragma once

#include "engine/data/Math.h"
#include "progress/PlayerType.h"

namespace progress {

class Config {
public:
    // Marker for "this tile block has no grid position".
    static constexpr engine::Vector3Int Vector3IntDefault{10000, 10000, 10000};
    // The skin a first-run player owns and wears.
    static constexpr PlayerType playerTypeDefault = PlayerType::Main1;
    static constexpr int LevelToShowIntersAd = 2;
    // The level at whose end the rate prompt is offered, once.
    static constexpr int LevelToShowIRate = 5;

    // 0: play the stored progression level; n >= 1: the level picked on the level-select screen.
    static thread_local int LevelSelect;
    // Boss-fight score, 0 to 100.
    static thread_local int CoinVsZeus;
    // The current level ends with the boss fight.
    static thread_local bool ShowBattleZeus;

    // Puts every changeable static back to its process-start value. The process start needs no
    // call; tests use it to stand for a fresh process.
    static void Reset();
};

}  // namespace progress
