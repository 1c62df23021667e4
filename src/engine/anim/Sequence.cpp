// Laying out a sequence: where each appended, joined or interval part goes on its timeline.
#include "engine/anim/Sequence.h"

#include <algorithm>
#include <string>

#include "engine/data/Log.h"
#include "engine/anim/TweenNode.h"

namespace engine {

// Layout edits pass through here first. Once the sequence has stepped or sits inside another, its
// start times and length are already relied on, so a late edit is logged and dropped.
std::shared_ptr<TweenNode> Sequence::Editable(const char* what) const {
    auto seq = Lock();
    if (!seq) return nullptr;  // an ended sequence: every call does nothing
    if (!seq->Active() || seq->stepped || seq->Nested()) {
        Log::Warning(std::string("Sequence::") + what + ": the sequence has already started; ignored");
        return nullptr;
    }
    return seq;
}

bool Sequence::Adopt(const Tween& tween, bool join) {
    const char* what = join ? "Join" : "Append";
    auto seq = Editable(what);
    if (!seq) return false;
    auto child = tween.Lock();
    // The last test keeps a sequence from becoming its own child, which would make a cycle of
    // shared pointers.
    if (!child || !child->Active() || child->stepped || child->Nested() || child == seq) {
        Log::Warning(std::string("Sequence::") + what + ": the tween has ended, already started or is taken; ignored");
        return false;
    }
    child->parent = seq.get();  // from here on the sequence drives it, not the manager
    // After appending 0.2 s to an empty sequence, a joined 0.5 s tween starts at 0 and stretches
    // the length to 0.5; the next append starts at 0.5. A join leaves lastAppendStart as it was,
    // so several joins in a row share one start.
    const double start = join ? seq->lastAppendStart : seq->duration;
    seq->children.push_back({start, child});
    seq->duration = std::max(seq->duration, start + child->Total());
    seq->lastAppendStart = start;
    return true;
}

Sequence& Sequence::Append(const Tween& tween) {
    Adopt(tween, false);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    Adopt(tween, true);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto seq = Editable("AppendInterval")) {
        // Taken before the length grows, so a Join after the interval starts where the interval
        // begins, not where it ends.
        seq->lastAppendStart = seq->duration;
        seq->duration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> call) {
    if (auto seq = Editable("AppendCallback")) {
        auto node = std::make_shared<TweenNode>();
        node->onComplete = std::move(call);
        node->parent = seq.get();
        // The callback adds no length: a following Append starts at this same moment.
        seq->lastAppendStart = seq->duration;
        seq->children.push_back({seq->duration, std::move(node)});
    }
    return *this;
}

}  // namespace engine
