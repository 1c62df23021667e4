// The headless player: real scene, real pointer, real timings, at a fixed 60 frames a second.
#include "app/cli/PlayCommand.h"

#include <cmath>
#include <utility>

#include "app/cli/HeadlessGame.h"
#include "app/cli/TutorialWatcher.h"
#include "engine/data/Json.h"

namespace cli {

namespace {

using engine::JsonValue;

// Plays a list of moves in a HeadlessGame and prints what happens as JSON, one object per line.
// Callbacks print log, tutorial and GameOver lines while frames run, and a move's own line follows
// when its turn is finished, so an event can be printed before the move that caused it. A watcher
// compares the actors after each frame and supplies those that left to the move line. The watcher
// needs the started board as its first snapshot, so Start comes before it and the frame callback
// after it. Printed times keep three decimals: 1.23456 becomes 1.235.
double Round(double v) { return std::round(v * 1000) / 1000; }

// Drops z, so {2, 1, 0} becomes the array [2, 1], the same two coordinates a move is given in.
JsonValue Cell(engine::Vector3Int c) {
    JsonValue v = JsonValue::MakeArray();
    v.Push(JsonValue::MakeNumber(c.x));
    v.Push(JsonValue::MakeNumber(c.y));
    return v;
}

// Flushes after each line, so a reader on a pipe sees events as they happen and finished lines do
// not sit in the buffer if the process ends abruptly.
void PrintLine(std::FILE* out, const JsonValue& v) {
    std::fputs((v.Dump() + "\n").c_str(), out);
    std::fflush(out);
}

// Without a hero there is no cell or power to show, so a default JsonValue takes the object's
// place and the callers still set the "hero" key.
JsonValue Hero(const GameOutcome& o) {
    if (!o.hasHero) return JsonValue();
    JsonValue h = JsonValue::MakeObject();
    h.Set("cell", Cell(o.heroCell));
    h.Set("point", JsonValue::MakeNumber(o.heroPoint));
    return h;
}

// One line per gesture. An accepted one also tells how the hero's turn went: what left the board
// in the order it left (fought, eaten, picked up), where the hero stands with what power, and the
// game's state.
void PrintMove(std::FILE* out, size_t index, const PlayMove& move, const MoveResult& result, const HeadlessGame& game,
               const std::vector<BoardActor>& took) {
    JsonValue line = JsonValue::MakeObject();
    // The index counts from 0 and the printed number from 1, so options.moves[0] is reported as
    // move 1.
    line.Set("move", JsonValue::MakeNumber(static_cast<double>(index + 1)));
    line.Set("cell", Cell({move.x, move.y, 0}));
    line.Set("dir", JsonValue::MakeString(move.up ? "u" : "d"));
    line.Set("accepted", JsonValue::MakeBool(result.accepted));
    if (!result.accepted) {
        line.Set("reason", JsonValue::MakeString(result.reason));
    } else {
        JsonValue list = JsonValue::MakeArray();
        for (const BoardActor& a : took) {
            JsonValue t = JsonValue::MakeObject();
            t.Set("kind", JsonValue::MakeString(actors::EntityTypeName(a.type)));
            t.Set("point", JsonValue::MakeNumber(a.point));
            t.Set("cell", Cell(a.cell));
            list.Push(t);
        }
        const GameOutcome o = game.Outcome();
        line.Set("took", list);
        line.Set("hero", Hero(o));
        line.Set("state", JsonValue::MakeString(GameStateName(o.state)));
    }
    PrintLine(out, line);
}

// Watches the board frame by frame and notes each actor as it leaves, with its last power and cell.
class LeaveWatcher {
public:
    // Takes the first snapshot, so the board must already be set up. Frame can only report an
    // actor that was in an earlier snapshot.
    explicit LeaveWatcher(const HeadlessGame& game) : game_(game) { last_ = game.Actors(); }
    // Compares by id, so an actor that just moved or changed power is not taken for one that left.
    // With ids 1, 2, 3 in the last snapshot and 1, 3 now, actor 2 goes to `left_` with the values
    // it had one frame ago. Actors that leave in the same frame keep their snapshot order.
    void Frame() {
        std::vector<BoardActor> now = game_.Actors();
        for (const BoardActor& a : last_) {
            bool still = false;
            for (const BoardActor& b : now) still |= b.id == a.id;
            if (!still) left_.push_back(a);
        }
        last_ = std::move(now);
    }
    // Empties the list while returning it, so a departure is handed out once.
    std::vector<BoardActor> TakeLeft() { return std::exchange(left_, {}); }

private:
    const HeadlessGame& game_;
    std::vector<BoardActor> last_;
    std::vector<BoardActor> left_;
};

void PrintSummary(std::FILE* out, const GameOutcome& o) {
    JsonValue s = JsonValue::MakeObject();
    s.Set("result", JsonValue::MakeString(ResultName(o.state)));
    s.Set("state", JsonValue::MakeString(GameStateName(o.state)));
    // `gameOver` is optional: a default value here means no result was reported, which differs
    // from a reported false.
    s.Set("gameOver", o.gameOver ? JsonValue::MakeBool(*o.gameOver) : JsonValue());
    s.Set("bossBattle", JsonValue::MakeBool(o.bossBattle));
    s.Set("coinVsZeus", JsonValue::MakeNumber(o.coinVsZeus));
    JsonValue group = JsonValue::MakeArray();
    s.Set("hero", Hero(o));
    for (const engine::Vector3Int& member : o.group) group.Push(Cell(member));
    s.Set("group", group);
    s.Set("enemies", JsonValue::MakeNumber(static_cast<double>(o.enemies)));
    s.Set("padlocks", JsonValue::MakeNumber(static_cast<double>(o.padlocks)));
    JsonValue moves = JsonValue::MakeObject();
    moves.Set("accepted", JsonValue::MakeNumber(o.accepted));
    moves.Set("rejected", JsonValue::MakeNumber(o.rejected));
    s.Set("moves", moves);
    s.Set("gameSeconds", JsonValue::MakeNumber(Round(o.gameSeconds)));
    PrintLine(out, s);
}

}  // namespace

int RunPlay(const PlayOptions& options, std::FILE* out, std::FILE* err, double* gameSeconds) {
    // Written before anything can fail, so the early return for a level that does not open leaves
    // 0 with the caller.
    if (gameSeconds) *gameSeconds = 0;
    GameSetup setup;
    setup.level = options.level;
    setup.levelFile = options.levelFile;
    setup.seed = options.seed;
    setup.prefsFile = options.prefsFile;
    setup.newPlayer = options.newPlayer;
    HeadlessGame game;
    if (const engine::Result<void> opened = game.Open(setup); !opened) {
        std::fprintf(err, "quillmere-cli play: %s\n", opened.error().c_str());
        return 2;
    }
    if (options.log) {
        game.onLog = [out](const std::string& line) {
            JsonValue v = JsonValue::MakeObject();
            v.Set("log", JsonValue::MakeString(line));
            PrintLine(out, v);
        };
    }
    game.onGameOver = [out](bool won, double seconds) {
        JsonValue v = JsonValue::MakeObject();
        v.Set("event", JsonValue::MakeString("GameOver"));
        v.Set("win", JsonValue::MakeBool(won));
        v.Set("gameSeconds", JsonValue::MakeNumber(Round(seconds)));
        PrintLine(out, v);
    };
    game.Start();
    LeaveWatcher watcher(game);
    // The tutorial's dialogues and pointers, as they happen (only a new player's game has any).
    TutorialWatcher tutorial;
    auto tell = [out, &tutorial] {
        for (const JsonValue& v : tutorial.Frame()) PrintLine(out, v);
    };
    // The frame callback is not set yet, so this call covers the tutorial's state right after
    // Start.
    tell();
    game.onFrame = [&watcher, &tell] {
        watcher.Frame();
        tell();
    };
    for (size_t i = 0; i < options.moves.size(); ++i) {
        const MoveResult result = game.Move(options.moves[i]);
        // The turn is played out here rather than at the next gesture's wait: the same frames.
        if (result.accepted) game.FinishTurn();
        // The list is taken for a refused move too, although its line does not show it, so the
        // next move starts with an empty one.
        PrintMove(out, i, options.moves[i], result, game, watcher.TakeLeft());
    }
    // Actors that leave from here on are still noted by the watcher but belong to no move line.
    game.RunToEnd();
    const GameOutcome outcome = game.Outcome();
    PrintSummary(out, outcome);
    // The caller gets the unrounded time, while the summary line shows it to three decimals.
    if (gameSeconds) *gameSeconds = outcome.gameSeconds;
    return 0;
}

}  // namespace cli
