// A padlock: locks its tile block from start-up until a key is taken, then fades out and stays.
//
// When it shares its block with another actor (a sword, an enemy, the princess), the padlock
// hangs smaller at the front of the block and the actor it locks stays in sight behind it,
// dimmed, so the player can see what the key will open; the actor's colour comes back as the
// padlock fades. Only the look changes: the rules read the block's records, never these.
#pragma once

#include "actors/StaticItem.h"
#include "engine/scene/Ref.h"

namespace actors {

class LockPad : public StaticItem {
public:
    static constexpr float kLockedScale = 0.72f;  // the padlock's size in front of a locked actor
    static constexpr engine::Color kLockedTint{0.55f, 0.55f, 0.62f, 1};

    // Called by the hero after the padlock's records on its block are cleared and it has left
    // the game controller's padLocks.
    void Hide();

    // The actor this padlock hangs in front of, once the first frame has paired them.
    Entity* LockedActor() const { return locked_.Get(); }

protected:
    void OnUpdate() override;

private:
    // Every actor has stood on its block once all have started, so the pairing waits for the
    // padlock's first frame, whatever order the map lists them in.
    void PairWithLockedActor();
    void TintLocked(engine::Color c);

    bool paired_ = false;
    engine::Ref<Entity> locked_;
};

}  // namespace actors
