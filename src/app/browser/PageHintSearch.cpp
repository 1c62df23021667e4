// The hint search through the page's Web Worker, and the worker's side of it.
#include "app/browser/PageHintSearch.h"

#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/cli/Hint.h"
#include "app/cli/PlayOptions.h"
#include "progress/Config.h"

namespace browser {

namespace {

// The worker and its answer live in the page's JavaScript (boot.js, qmHint).
// clang-format off
EM_JS(void, qm_hint_start, (int level, const char* moves), {
    qmHint.start(level, UTF8ToString(moves));
});

EM_JS(char*, qm_hint_poll, (), {
    var s = qmHint.poll();
    if (s === null) return 0;
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});

EM_JS(void, qm_hint_cancel, (), { qmHint.cancel(); });
// clang-format on

tutorial::HintAnswer Read(const std::string& text) {
    tutorial::HintAnswer a;
    if (text == "nowin") {
        a.kind = tutorial::HintAnswer::Kind::NoWin;
        return a;
    }
    const engine::Result<std::vector<cli::PlayMove>> moves = cli::ParseMoves(text);
    if (moves && moves->size() == 1) {
        a.kind = tutorial::HintAnswer::Kind::Move;
        a.move = {(*moves)[0].x, (*moves)[0].y, (*moves)[0].up};
    }
    return a;  // Failed otherwise
}

}  // namespace

void PageHintSearch::Start(const tutorial::HintRequest& request) {
    std::string moves;
    for (const tutorial::HintMove& m : request.movesSoFar)
        moves += (moves.empty() ? "" : " ") + cli::MoveText({m.x, m.y, m.up});
    qm_hint_start(request.level, moves.c_str());
}

std::optional<tutorial::HintAnswer> PageHintSearch::Poll() {
    char* text = qm_hint_poll();
    if (!text) return std::nullopt;
    const std::string answer(text);
    std::free(text);
    return Read(answer);
}

void PageHintSearch::Cancel() { qm_hint_cancel(); }

}  // namespace browser

// The worker's instance never runs main: the content the page preloads at /content is where the
// headless games look for it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* qm_hint(int level, const char* moves) {
    static std::string out;
    static bool linked = false;
    if (!linked) {
        const std::string root = QM_CONTENT_DIR;
        for (size_t slash = root.find('/', 1); slash != std::string::npos; slash = root.find('/', slash + 1))
            ::mkdir(root.substr(0, slash).c_str(), 0755);
        linked = ::symlink("/content", root.c_str()) == 0;
    }
    const engine::Result<std::vector<cli::PlayMove>> played = cli::ParseMoves(moves ? moves : "");
    if (!played) {
        out = "failed: " + played.error();
        return out.c_str();
    }
    progress::Config::Reset();
    cli::GameSetup setup;
    setup.level = level;
    const cli::HintResult h = cli::FindHint(setup, *played);
    switch (h.verdict) {
        case cli::HintVerdict::Move: out = cli::MoveText(h.move); break;
        case cli::HintVerdict::Lost: out = "nowin"; break;
        default: out = "failed: " + (h.error.empty() ? std::string("no hint") : h.error); break;
    }
    return out.c_str();
}
