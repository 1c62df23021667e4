// The search behind the in-game hint: the next move of a shortest win from the board as it stands,
// worked out off the frame loop. The game asks and polls; the app supplies the search (the level
// solver, which plays the game headless) and installs it before the first scene loads.
//
// Contract: every call comes from the thread that runs the game, and Poll is cheap (no waiting).
// Start replaces a search under way. The answer is for the request last started; Cancel drops it.
// The game includes only this interface, never the app's search.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tutorial {

struct HintMove {
    int x = 0;
    int y = 0;
    bool up = true;
};

struct HintRequest {
    int level = 0;          // the shipped level played; 0 when `levelText` is the map played
    std::string levelText;  // the map played from a file, if any
    std::vector<HintMove> movesSoFar;  // the accepted drags of this attempt, in order
};

struct HintAnswer {
    enum class Kind { Move, NoWin, Failed };
    Kind kind = Kind::Failed;
    HintMove move;  // for Move
};

class HintSearch {
public:
    virtual ~HintSearch() = default;
    virtual void Start(const HintRequest& request) = 0;
    // The answer once the search is over; empty while it runs or when nothing was asked.
    virtual std::optional<HintAnswer> Poll() = 0;
    virtual void Cancel() = 0;

    // Installed by the app for its thread's games; null: the game offers no hint.
    static thread_local HintSearch* provider;
};

}  // namespace tutorial
