// The hint search on its own thread.
#include "app/cli/HintWorker.h"

#include <utility>
#include <vector>

#include "app/cli/Hint.h"
#include "progress/Config.h"

namespace cli {

// Runs one hint search at a time on a background thread and leaves the answer under mutex_ until
// Poll collects it. Start first cancels the previous search, and the destructor joins, so the
// thread never outlives the members it writes.
HintWorker::HintWorker(std::string levelFileText) : levelFileText_(std::move(levelFileText)) {}

HintWorker::~HintWorker() { Join(); }

void HintWorker::Join() {
    if (stop_) stop_->store(true);
    if (thread_.joinable()) thread_.join();
    stop_.reset();
}

void HintWorker::Cancel() {
    // Joined before locking: the thread takes mutex_ to store its answer, so waiting with the lock
    // held could deadlock.
    Join();
    std::lock_guard<std::mutex> lock(mutex_);
    answer_.reset();
}

void HintWorker::Start(const tutorial::HintRequest& request) {
    // Also needed because assigning to a std::thread that is still joinable terminates the
    // program.
    Cancel();
    GameSetup setup;
    if (!request.levelText.empty()) setup.levelText = request.levelText;
    else if (!levelFileText_.empty()) setup.levelText = levelFileText_;
    else setup.level = request.level;
    std::vector<PlayMove> moves;
    for (const tutorial::HintMove& m : request.movesSoFar) moves.push_back({m.x, m.y, m.up});
    auto stop = std::make_shared<std::atomic<bool>>(false);
    stop_ = stop;
    thread_ = std::thread([this, setup, moves, stop] {
        progress::Config::Reset();
        const HintResult h = FindHint(setup, moves, kHintMaxMoves, [stop] { return stop->load(); });
        // A stopped search stores nothing, so Poll stays empty.
        if (h.verdict == HintVerdict::Stopped) return;
        tutorial::HintAnswer a;
        if (h.verdict == HintVerdict::Move) {
            a.kind = tutorial::HintAnswer::Kind::Move;
            a.move = {h.move.x, h.move.y, h.move.up};
        } else if (h.verdict == HintVerdict::Lost) {
            a.kind = tutorial::HintAnswer::Kind::NoWin;
        }
        lastMs_.store(h.milliseconds);
        std::lock_guard<std::mutex> lock(mutex_);
        answer_ = a;
    });
}

std::optional<tutorial::HintAnswer> HintWorker::Poll() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Empties the slot, so an answer is handed out once.
    return std::exchange(answer_, std::nullopt);
}

}  // namespace cli
