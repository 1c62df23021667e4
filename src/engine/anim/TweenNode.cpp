// Stepping of one tween or sequence: passes, loops, children in time order, completion.
#include "engine/anim/TweenNode.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr double kNever = std::numeric_limits<double>::infinity();
// A huge frame over a short endless sequence replays at most this many passes; the rest are
// skipped, since replaying them would only repeat the same writes.
constexpr std::int64_t kMaxReplayedPasses = 1000;
}  // namespace

bool TweenNode::Halted() const {
    for (const TweenNode* n = this; n; n = n->parent)
        if (n->killed || n->completeRequested) return true;
    return false;
}

int TweenNode::EffectiveLoops() const {
    if (loops == 0) return 1;
    if (loops < 0 && (parent || duration <= 0)) return 1;
    return loops;
}

double TweenNode::Total() const {
    const int n = EffectiveLoops();
    if (n < 0) return kNever;
    return delay + duration * n;
}

void TweenNode::AdvanceTo(double pos) {
    if (complete || Halted()) return;
    if (TargetLost()) {
        killed = true;  // dropped without a word: its object is gone
        return;
    }
    if (isSequence) AdvanceSequence(pos);
    else AdvanceLeaf(pos);
}

void TweenNode::Write(double progress) {
    if (writer && !TargetLost()) writer(ApplyEase(ease, static_cast<float>(progress)));
}

void TweenNode::Finish() {
    complete = true;
    if (onComplete) {
        // A copy: the callback may replace or drop the one stored here.
        const std::function<void()> call = onComplete;
        call();
    }
}

void TweenNode::AdvanceLeaf(double pos) {
    position = pos;
    if (pos + kTweenSlack < delay) return;
    if (!started) {
        started = true;
        if (begin) writer = begin();
        begin = nullptr;
    }
    const double t = std::max(0.0, pos - delay);
    const int n = EffectiveLoops();
    if (n > 0 && t + kTweenSlack >= duration * n) {
        const bool endsBackwards = loopType == LoopType::Yoyo && n % 2 == 0;
        Write(endsBackwards ? 0.0 : 1.0);
        Finish();
        return;
    }
    const double passes = t / duration;
    const double whole = std::floor(passes);
    const double within = passes - whole;
    const bool backwards = loopType == LoopType::Yoyo && std::fmod(whole, 2.0) >= 1.0;
    Write(backwards ? 1.0 - within : within);
}

void TweenNode::AdvanceSequence(double pos) {
    position = pos;
    if (pos + kTweenSlack < delay) return;
    started = true;
    const double t = std::max(0.0, pos - delay);
    const int n = EffectiveLoops();
    for (;;) {
        const double local = t - static_cast<double>(currentLoop) * duration;
        if (local + kTweenSlack < duration) {
            DriveChildren(local);
            return;
        }
        DriveChildren(duration);
        if (Halted()) return;
        if (n > 0 && currentLoop + 1 >= n) {
            Finish();
            return;
        }
        std::int64_t next = currentLoop + 1;
        if (duration > 0 && (t / duration) - static_cast<double>(next) > static_cast<double>(kMaxReplayedPasses)) {
            const double reached = std::floor(t / duration);
            next = reached >= 9e18 ? std::numeric_limits<std::int64_t>::max() - 1 : static_cast<std::int64_t>(reached) - 1;
        }
        if (n > 0) next = std::min<std::int64_t>(next, n - 1);
        for (auto it = children.rbegin(); it != children.rend(); ++it) it->node->Rewind();
        currentLoop = next;
        childClock = 0;
    }
}

void TweenNode::DriveChildren(double local) {
    // Step from event to event so that, however far one frame jumps, every child ends and
    // every callback fires in the order of their moments, and a child that starts after
    // another ends reads its start values from that end.
    // Each round passes at least one moment and moves on by more than kTweenSlack, so the rounds
    // are bounded by the parts' moments; the cap only guards against a bug turning into a hang.
    double reached = childClock;
    constexpr size_t bound = 1u << 16;
    for (size_t round = 0; round <= bound; ++round) {
        double next = local;
        if (round < bound)
            for (const Child& c : children) {
                if (!c.node->Active()) continue;
                next = std::min(next, c.start + c.node->NextEvent(reached - c.start, true));
            }
        for (const Child& c : children) {
            if (!c.node->Active()) continue;
            const double childPos = next - c.start;
            if (childPos + kTweenSlack < 0) continue;
            c.node->AdvanceTo(std::clamp(childPos, 0.0, c.node->Total()));
            if (Halted()) return;
        }
        reached = next;
        childClock = reached;
        if (next >= local) return;
    }
}

double TweenNode::NextEvent(double pos, bool includeStarts) const {
    if (!Active()) return kNever;
    if (includeStarts && !started && pos + kTweenSlack < delay) return delay;
    if (!isSequence) {
        const double end = Total();
        return pos + kTweenSlack < end ? end : kNever;
    }
    const double base = delay + static_cast<double>(currentLoop) * duration;
    const double local = pos - base;
    double best = kNever;
    if (base + duration > pos + kTweenSlack) best = base + duration;
    for (const Child& c : children)
        if (c.node->Active()) best = std::min(best, base + c.start + c.node->NextEvent(local - c.start, includeStarts));
    return best;
}

void TweenNode::Rewind() {
    for (auto it = children.rbegin(); it != children.rend(); ++it) it->node->Rewind();
    if (!isSequence && started && !killed) Write(0.0);
    complete = false;
    position = 0;
    currentLoop = 0;
    childClock = 0;
}

void TweenNode::CompleteNow() {
    completeRequested = false;
    if (complete || killed) return;
    if (loops < 0 && EffectiveLoops() < 0) {
        // An endless tween ends with the pass it is in.
        std::int64_t pass = currentLoop;
        if (!isSequence && duration > 0) pass = static_cast<std::int64_t>(std::floor(std::max(0.0, position - delay) / duration));
        loops = static_cast<int>(std::min<std::int64_t>(pass + 1, std::numeric_limits<int>::max()));
    }
    const bool wasBusy = busy;
    busy = true;
    // A Kill(complete) from one of its own callbacks asks for what is happening anyway.
    do {
        completeRequested = false;
        AdvanceTo(Total());
    } while (completeRequested && !complete && !killed);
    busy = wasBusy;
}

void TweenNode::Kill(bool completeIt) {
    if (!Active()) return;
    if (parent) {
        killed = true;
        return;
    }
    if (completeIt) {
        if (busy) {
            completeRequested = true;  // the manager finishes it once the current advance unwinds
            return;
        }
        CompleteNow();
    }
    killed = true;
}

}  // namespace engine
