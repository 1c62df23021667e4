// Breadth-first search over tower moves, each candidate played by the real game headless.
#include "app/cli/Solver.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <unordered_set>
#include <utility>

#include "actors/Entity.h"
#include "actors/PlayerController.h"
#include "core/GameController.h"
#include "core/MapController.h"
#include "core/TileBlock.h"

namespace cli {

namespace {

// Searches for a shortest win by playing moves in real headless games and reading the board back
// through the game's global instances. Solve keeps a frontier of move paths, all of one length,
// rebuilds the board of each by replaying it, and tries the candidate moves from there. A board is
// turned into a text key, and a key seen before is not followed again. Because the instances are
// global, one game at a time is alive here, and the board must be read while its game still
// exists.
bool ReadText(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// Null when there is no hero or the hero stands on no block; InHeroGroup then answers false for
// each block.
core::TileBlock* HeroBlock() {
    const actors::PlayerController* hero = actors::PlayerController::instance;
    return hero ? hero->currentTileBlockOn.Get() : nullptr;
}

bool InHeroGroup(const core::TileBlock* heroBlock, const core::TileBlock* block) {
    return heroBlock && (block == heroBlock || heroBlock->HasNeighbor(block));
}

// The key has two halves: where the towers stand, and what stands on them. A move after which
// the second half is unchanged started nothing: the hero neither walked nor fought.
struct BoardKeyParts {
    std::string cells;
    std::string actors;
    // Neither half contains a `|`, so two different boards cannot run together into the same text.
    std::string Whole() const { return cells + "|" + actors; }
};

// Blocks are written in the map's list order, and both halves add a `;` per block, so entries at
// the same place belong together. A block at 0,0 with an actor of type 2 and power 10 in the
// hero's group, and an empty one at 1,0, give `0,0;1,0;` and `2:10G;;`. Without a map both halves
// stay empty.
BoardKeyParts ReadBoard() {
    BoardKeyParts key;
    const core::MapController* map = core::MapController::instance;
    if (!map) return key;
    const core::TileBlock* heroBlock = HeroBlock();
    std::ostringstream cells, actors;
    for (const auto& ref : map->mainTileBlocks) {
        const core::TileBlock* block = ref.Get();
        if (!block) continue;
        cells << block->posIntInTileMap.x << ',' << block->posIntInTileMap.y << ';';
        if (const actors::Entity* e = block->entity.Get())
            actors << static_cast<int>(e->entityType) << ':' << e->point;
        if (block->lockPadItem) actors << 'L';
        if (InHeroGroup(heroBlock, block)) actors << 'G';
        actors << ';';
    }
    key.cells = cells.str();
    key.actors = actors.str();
    return key;
}

bool Playing() {
    const core::GameController* c = core::GameController::instance;
    return c && c->currentGameState == core::GameState::Playing;
}

bool Won() {
    const core::GameController* c = core::GameController::instance;
    return c && c->currentGameState == core::GameState::Win;
}

}  // namespace

Solver::Solver(GameSetup setup, int maxMoves) : setup_(std::move(setup)), maxMoves_(maxMoves) {
    // Overrides the caller's choice; `setup_` is a copy, so the caller's setup keeps its own flag.
    setup_.jump = true;
}

std::string Solver::MovesText(const std::vector<PlayMove>& moves) {
    std::string text;
    for (const PlayMove& m : moves) {
        if (!text.empty()) text += ' ';
        text += std::to_string(m.x) + ":" + std::to_string(m.y) + ":" + (m.up ? "u" : "d");
    }
    return text;
}

std::string Solver::BoardKey() { return ReadBoard().Whole(); }

std::vector<PlayMove> Solver::Candidates() {
    std::vector<PlayMove> moves;
    const core::MapController* map = core::MapController::instance;
    if (!map) return moves;
    const core::TileBlock* heroBlock = HeroBlock();
    bool groupTried = false;
    for (const auto& ref : map->mainTileBlocks) {
        const core::TileBlock* block = ref.Get();
        if (!block) continue;
        // The first group member met stands for the whole group. Five blocks with three in the
        // group give three entries and so six moves.
        if (InHeroGroup(heroBlock, block)) {
            if (groupTried) continue;
            groupTried = true;
        }
        const engine::Vector3Int c = block->posIntInTileMap;
        moves.push_back({c.x, c.y, true});
        moves.push_back({c.x, c.y, false});
    }
    return moves;
}

// The path came from a game that was still being played after its last move, so a refused move or
// a decided level means this replay has gone another way and its board cannot be used.
bool Solver::Replay(HeadlessGame& game, const std::vector<PlayMove>& path) {
    ++games_;
    if (!game.Open(setup_)) return false;
    game.Start();
    for (const PlayMove& m : path) {
        if (!game.Move(m).accepted) return false;
        game.FinishTurn();
        if (!Playing()) return false;
    }
    return true;
}

engine::Result<Solution> Solver::Solve(const std::vector<PlayMove>& from, const std::function<bool()>& stop) {
    const auto started = std::chrono::steady_clock::now();
    Solution result;
    auto finish = [&] {
        result.games = games_;
        result.milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        return result;
    };
    // The map is read once; every replay builds its board from the same text.
    if (!setup_.levelFile.empty() && setup_.levelText.empty() && !ReadText(setup_.levelFile, setup_.levelText))
        return engine::Error{"cannot read level file '" + setup_.levelFile + "'"};

    std::unordered_set<std::string> seen;
    std::vector<std::vector<PlayMove>> frontier;
    // The start moves the game took; every path of the search begins with them.
    std::vector<PlayMove> start;
    {
        HeadlessGame game;
        ++games_;
        if (engine::Result<void> opened = game.Open(setup_); !opened) return opened.Failure();
        game.Start();
        for (const PlayMove& m : from) {
            if (!Playing()) break;
            // A refused start move is skipped and not recorded, so `start` holds just the moves
            // that later replays can repeat.
            if (!game.Move(m).accepted) continue;
            game.FinishTurn();
            start.push_back(m);
        }
        const core::GameController* c = core::GameController::instance;
        result.startState = c ? c->currentGameState : core::GameState::None;
        // The start board counts as seen, so a path that leads back to it is dropped.
        seen.insert(BoardKey());
        if (Won()) {
            result.solved = true;
            return finish();
        }
        if (Playing() && !game.TimedOut()) frontier.push_back(start);
    }
    auto found = [&](const std::vector<PlayMove>& path) {
        result.solved = true;
        // Cuts off the start moves: with two of them, a winning path of five is returned as its
        // last three.
        result.moves.assign(path.begin() + static_cast<std::ptrdiff_t>(start.size()), path.end());
        // The winning board was never put into `seen`, hence the extra one.
        result.states = static_cast<long>(seen.size()) + 1;
        return finish();
    };

    // Each round adds one move to the paths, so the first win met is a shortest one. With
    // maxMoves_ at 14 the last round tries the 14th move.
    for (int depth = 0; depth < maxMoves_ && !frontier.empty(); ++depth) {
        std::vector<std::vector<PlayMove>> next;
        for (const std::vector<PlayMove>& path : frontier) {
            // Asked once per frontier path, before its game is built, so a stop waits until the
            // current path's candidates are done.
            if (stop && stop()) {
                result.stopped = true;
                result.states = static_cast<long>(seen.size());
                return finish();
            }
            std::unique_ptr<HeadlessGame> game;
            std::vector<PlayMove> candidates;
            BoardKeyParts here;
            // A game standing on this node's board; a move that set the hero going uses it up.
            auto ready = [&]() -> bool {
                if (game) return true;
                game = std::make_unique<HeadlessGame>();
                // On failure `game` holds a half-replayed board, but both callers then leave this
                // path, which destroys it.
                if (!Replay(*game, path)) return false;
                here = ReadBoard();
                // Filled once per path. The loop below iterates over this list while calling
                // ready(), so replacing it later would invalidate the iteration.
                if (candidates.empty()) candidates = Candidates();
                return true;
            };
            if (!ready()) continue;
            for (const PlayMove& move : candidates) {
                if (!ready()) break;
                if (!game->Move(move).accepted) continue;  // the board is as it was
                game->FinishTurn();
                std::vector<PlayMove> childPath = path;
                childPath.push_back(move);
                if (Won()) return found(childPath);
                const bool alive = Playing() && !game->TimedOut();
                const BoardKeyParts child = ReadBoard();
                // Lost and timed-out boards are recorded and counted too, but are not searched
                // further. The insert comes first in the condition so that it always runs.
                if (seen.insert(child.Whole()).second && alive) next.push_back(childPath);
                // Nothing happened but the drag: drag it back and go on from the same board.
                bool reused = false;
                if (alive && child.actors == here.actors) {
                    // An upward drag is taken to shift the block by one in both x and y. After
                    // 2:3:u it is looked for at 3:4 and dragged down, back to 2:3.
                    const engine::Vector3Int moved{move.x + (move.up ? 1 : -1), move.y + (move.up ? 1 : -1), 0};
                    if (game->Move({moved.x, moved.y, !move.up}).accepted) {
                        game->FinishTurn();
                        // The undo is not taken on trust: the game is kept only if the complete
                        // key matches the one from before the move.
                        reused = Playing() && ReadBoard().Whole() == here.Whole();
                    }
                }
                // Dropping the game makes the next ready() replay the path from the start, which
                // costs time but restores the board.
                if (!reused) game.reset();
            }
        }
        frontier = std::move(next);
    }
    // An empty frontier means no board was left to follow; a non-empty one means the move limit
    // ended the search.
    result.exhausted = frontier.empty();
    result.states = static_cast<long>(seen.size());
    return finish();
}

}  // namespace cli
