// Steps the top-level tweens in creation order and tells the headless platform when one is due.
#include "engine/anim/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/time/FrameTime.h"
#include "engine/anim/TweenNode.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Moves the nodes in nodes_ along from the world's two clocks. Add stamps a node with both clocks,
// Step advances it by the time since its stamp, and NextDue does the same sums ahead of time
// without changing a node. Finished, killed and nested nodes stay listed until Compact drops them,
// so the stepping, killing and counting loops skip them. The kill calls mark nodes or run them to
// their end but erase nothing, which lets a callback inside Step use them.
int SilenceNestedOf(TweenNode& sequence, const Object* target) {
    int count = 0;
    for (const TweenNode::Child& c : sequence.children) {
        TweenNode& n = *c.node;
        if (!n.Active()) continue;
        if (n.isSequence) count += SilenceNestedOf(n, target);
        else if (n.hasTarget && n.target.Get() == target) {
            n.Kill(false);
            ++count;
        }
    }
    return count;
}
}  // namespace

// Both clocks are stamped because the choice between scaled and unscaled time can still change
// after the node is added.
void TweenManager::Add(std::shared_ptr<TweenNode> node, const FrameTime& now) {
    node->lastScaled = now.time;
    node->lastUnscaled = now.unscaledTime;
    nodes_.push_back(std::move(node));
}

void TweenManager::Step(World& world) {
    const FrameTime& now = world.Time();
    // Only the tweens that exist now: callbacks below may add more, which start next frame.
    const size_t count = nodes_.size();
    for (size_t i = 0; i < count; ++i) {
        // Read by index, since a callback that makes a tween can reallocate nodes_.
        const std::shared_ptr<TweenNode> node = nodes_[i];  // kept alive through its callbacks
        if (!node->Active() || node->Nested()) continue;
        const double scaledStep = now.time - node->lastScaled;
        const double unscaledStep = now.unscaledTime - node->lastUnscaled;
        // The stamps move on even for a paused node, so the time spent paused is not caught up on
        // resume.
        node->lastScaled = now.time;
        node->lastUnscaled = now.unscaledTime;
        if (node->TargetLost()) {
            node->killed = true;
            continue;
        }
        if (node->paused) continue;
        const double from = node->stepped ? node->position : 0.0;
        const double step = std::max(0.0, node->unscaled ? unscaledStep : scaledStep);
        node->stepped = true;
        // While busy is set, Kill(true) from a callback only sets completeRequested; the
        // completion runs below, after AdvanceTo has returned.
        node->busy = true;
        // A step past the end is cut to it: at 0.48 of a 0.5 s tween, a 0.1 s frame moves to 0.5,
        // not 0.58.
        node->AdvanceTo(std::min(from + step, node->Total()));
        node->busy = false;
        if (node->completeRequested) {
            node->CompleteNow();
            node->killed = true;
        }
    }
    Compact();
}

double TweenManager::NextDue(const World& world) const {
    const double now = world.Time().unscaledTime;
    double due = std::numeric_limits<double>::infinity();
    for (const auto& node : nodes_) {
        if (!node->Active() || node->Nested() || node->paused || node->TargetLost()) continue;
        // One never stepped may have a part due at its very start (a callback at 0).
        const double from = node->stepped ? node->position : -2 * kTweenSlack;
        // NextEvent skips moments within kTweenSlack of its argument: from 0 it would miss an end
        // at 0, from -2e-9 it finds it.
        const double event = node->NextEvent(from, false);
        if (!std::isfinite(event)) continue;
        // Measured from the real position, not the shifted start: at 0.2 with an event at 0.5 the
        // wait is 0.3.
        const double wait = event - (node->stepped ? node->position : 0.0);
        if (node->unscaled) due = std::min(due, std::max(now, node->lastUnscaled + wait));
        else due = std::min(due, world.ScaledToUnscaled(node->lastScaled + wait));
    }
    return due;
}

void TweenManager::Collect() {
    for (const auto& node : nodes_)
        if (node->TargetLost()) node->killed = true;
    // The marks must come first, because Active() does not look at the target.
    Compact();
}

void TweenManager::Compact() {
    nodes_.erase(std::remove_if(nodes_.begin(), nodes_.end(),
                                [](const std::shared_ptr<TweenNode>& n) { return !n->Active() || n->Nested(); }),
                 nodes_.end());
}

int TweenManager::KillTweensOf(const Object* target, bool complete) {
    if (!target) return 0;
    int count = 0;
    // By index with a held copy: completing one may make new tweens.
    for (size_t i = 0; i < nodes_.size(); ++i) {
        // The loop bound is read afresh each round, so a tween of the target made by a completion
        // callback is killed too.
        const std::shared_ptr<TweenNode> node = nodes_[i];
        if (!node->Active() || node->Nested()) continue;
        if (node->isSequence) count += SilenceNestedOf(*node, target);
        if (node->hasTarget && node->target.Get() == target) {
            node->Kill(complete);
            ++count;
        }
    }
    return count;
}

void TweenManager::KillAll(bool complete) {
    // The count is fixed on entry, so tweens made by completion callbacks are left playing.
    const size_t count = nodes_.size();
    for (size_t i = 0; i < count && i < nodes_.size(); ++i) {
        const std::shared_ptr<TweenNode> node = nodes_[i];
        if (node->Active() && !node->Nested()) node->Kill(complete);
    }
}

int TweenManager::ActiveCount() const {
    int count = 0;
    for (const auto& node : nodes_)
        if (node->Active() && !node->Nested()) ++count;
    return count;
}

}  // namespace engine
