// The in-game hint's search in the browser: the level solver (FindHint) run by a second instance
// of the page's own game module inside a Web Worker (hint-worker.js), so the page's frame loop
// never waits for it. The page has no threads of its own; the worker is its thread.
//
// Contract: made by the page's main before the first scene loads and installed as
// HintSearch::provider for the whole visit. Start posts the request to the worker (made on the
// first request: it loads the module the browser already holds); Poll hands over the answer once
// it has come back; Cancel, or a Start while a search is under way, ends the worker (a search in
// it cannot be interrupted) and the next request makes a fresh one. Main thread of the page only.
#pragma once

#include <optional>

#include "tutorial/HintSearch.h"

namespace browser {

class PageHintSearch final : public tutorial::HintSearch {
public:
    void Start(const tutorial::HintRequest& request) override;
    std::optional<tutorial::HintAnswer> Poll() override;
    void Cancel() override;
};

}  // namespace browser

// The worker's side, called in hint-worker.js's instance of the module: the answer for a shipped
// level after the moves so far ("X:Y:u X:Y:d ..."), as "X:Y:u" or "X:Y:d", "nowin" when no win can
// be reached, or "failed: why".
extern "C" const char* qm_hint(int level, const char* moves);
