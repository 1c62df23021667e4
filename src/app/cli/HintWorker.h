// The in-game hint's search on a worker thread: the level solver (FindHint) playing the game
// headless beside the game the player sees, so the frame loop never waits for it.
//
// Contract: made and used by the app on the game's thread, installed as HintSearch::provider
// before the first scene loads and outliving every scene. Start calls off a search under way
// (waiting for its thread to stop, a few milliseconds at most) and starts the new one; Poll hands
// over the answer once and never waits. The worker's games live on its own thread.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "tutorial/HintSearch.h"

namespace cli {

class HintWorker final : public tutorial::HintSearch {
public:
    // `levelFileText`: the map being played when it is not a shipped level.
    explicit HintWorker(std::string levelFileText = {});
    ~HintWorker() override;
    HintWorker(const HintWorker&) = delete;
    HintWorker& operator=(const HintWorker&) = delete;

    void Start(const tutorial::HintRequest& request) override;
    std::optional<tutorial::HintAnswer> Poll() override;
    void Cancel() override;

    // Wall-clock milliseconds of the last finished search.
    double LastMilliseconds() const { return lastMs_.load(); }

private:
    void Join();

    std::string levelFileText_;
    std::thread thread_;
    std::shared_ptr<std::atomic<bool>> stop_;
    std::mutex mutex_;
    std::optional<tutorial::HintAnswer> answer_;
    std::atomic<double> lastMs_{0};
};

// Installs a search as the thread's HintSearch::provider for its lifetime. Declared after the
// world it serves, it uninstalls first, so a scene torn down later never calls a finished search.
class HintInstall {
public:
    explicit HintInstall(tutorial::HintSearch* search) { tutorial::HintSearch::provider = search; }
    ~HintInstall() { tutorial::HintSearch::provider = nullptr; }
    HintInstall(const HintInstall&) = delete;
    HintInstall& operator=(const HintInstall&) = delete;
};

}  // namespace cli
