// One tween or sequence as the engine steps it. Internal to the tween engine: game code holds
// Tween and Sequence handles, never a node.
//
// Ownership: the TweenManager owns every top-level node; a sequence owns the nodes appended to it.
// Handles hold weak pointers, so a node is gone for them as soon as its owner lets go of it.
//
// Time: `position` is the node's own time, its delay included. The TweenManager advances a
// top-level node by the frame's (scaled or unscaled) clock; a sequence advances its children by
// its own time. A node only ever moves forward, except when a looping sequence rewinds its children.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/anim/LoopType.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

// Moments closer than this count as one: clocks summed frame by frame land a hair off an end
// computed in one go, and a tween must still finish on the frame that lands on its end.
constexpr double kTweenSlack = 1e-9;

class TweenNode {
public:
    // Writes the tween's value at an eased progress in [0, 1] (beyond it for overshooting eases).
    using Writer = std::function<void(float)>;
    // Reads the start values when the tween first runs past its delay and returns the writer.
    using Begin = std::function<Writer()>;

    struct Child {
        double start = 0;  // in the sequence's one-pass time
        std::shared_ptr<TweenNode> node;
    };

    // ---- what the tween is
    bool isSequence = false;
    bool hasTarget = false;  // a tween of an object is dropped once that object is destroyed
    Ref<Object> target;
    Begin begin;
    Writer writer;
    double delay = 0;
    double duration = 0;  // one pass; for a sequence, the length of its layout
    int loops = 1;        // < 0: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    std::function<void()> onComplete;

    // ---- sequence layout
    std::vector<Child> children;
    double lastAppendStart = 0;  // where a Join goes

    // ---- progress
    double position = 0;
    std::int64_t currentLoop = 0;  // sequences only; leaves compute their pass from position
    double childClock = 0;         // sequences: one-pass time the children were driven to
    bool started = false;          // ran past its delay (start values read)
    bool complete = false;
    bool killed = false;
    bool paused = false;
    bool stepped = false;            // the manager has stepped it at least once
    bool busy = false;               // the manager is advancing it right now
    bool completeRequested = false;  // Kill(complete) arrived while busy
    TweenNode* parent = nullptr;     // the sequence that drives it, if any
    double lastScaled = 0;           // clocks at the last step (or at creation)
    double lastUnscaled = 0;

    // Killed, waiting to be completed, or inside a sequence that is.
    bool Halted() const;
    bool Active() const { return !complete && !Halted(); }
    bool Nested() const { return parent != nullptr; }
    bool TargetLost() const { return hasTarget && !target; }
    // Passes to run: endless becomes one pass inside a sequence or when a pass takes no time.
    int EffectiveLoops() const;
    // Delay plus every pass; infinity when endless.
    double Total() const;

    // Moves to `pos` of the node's own time, writing values and firing completions in time order.
    void AdvanceTo(double pos);
    // The next moment after `pos` at which a part of this node ends (with `includeStarts`, or
    // runs past its delay); infinity when none will.
    double NextEvent(double pos, bool includeStarts) const;
    // Back to the start of a pass, for a looping parent; start values already read are kept.
    void Rewind();
    // Runs a top-level node to its end now (an endless one to the end of its current pass).
    void CompleteNow();
    // Stops the node; a nested node is only silenced, its sequence keeps its timing.
    void Kill(bool complete);

private:
    void AdvanceLeaf(double pos);
    void AdvanceSequence(double pos);
    void DriveChildren(double local);
    void Write(double progress);
    void Finish();
};

}  // namespace engine
