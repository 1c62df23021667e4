// The frame system that steps every playing tween and sequence (step 5 of the frame, World.h).
//
// Owns every top-level tween; World::Tweens() returns it. Game code makes tweens through the Tween
// factories, which hand them here; it calls the manager directly only to stop tweens in bulk.
//
// Within a frame tweens step, and complete, in the order they were made. A completion callback may
// make or kill tweens (itself included): a tween made during the step first steps next frame, a
// killed one stops at once. Tweens of destroyed objects are dropped silently, by Step and by
// Collect after deferred destruction.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/FrameSystem.h"

namespace engine {

class Object;
class TweenNode;
struct FrameTime;

class TweenManager final : public FrameSystem {
public:
    void Step(World& world) override;
    // The unscaled time at which the next tween, sequence part or sequence callback ends.
    double NextDue(const World& world) const override;
    void Collect() override;

    // Called by the Tween factories: `node` plays from the clocks of `now`.
    void Add(std::shared_ptr<TweenNode> node, const FrameTime& now);

    // Kills every tween of `target` (with `complete`, each jumps to its end and fires OnComplete
    // first); tweens of it inside sequences are silenced. Returns how many were stopped.
    int KillTweensOf(const Object* target, bool complete = false);
    void KillAll(bool complete = false);
    // Top-level tweens and sequences still playing or paused.
    int ActiveCount() const;

private:
    void Compact();

    std::vector<std::shared_ptr<TweenNode>> nodes_;  // creation order
};

}  // namespace engine
