// The princess: standing on her block, "lose" on the hero's death, and her half of the rescue.
#include "actors/Princess.h"

#include "core/GameController.h"
#include "core/TileBlock.h"
#include "core/TileBlockHelper.h"
#include "services/EventDispatcherExtension.h"
#include "services/Listener.h"

namespace actors {

thread_local Princess* Princess::instance = nullptr;

void Princess::OnCreate() {
    instance = this;
    services::RegisterListener(this, services::EventID::PlayerDie, services::Listener::Bind(this, &Princess::PlayerDieEvent));
}

// The boss battle hides her; from then on the scene counts as having no princess.
void Princess::OnDisable() {
    if (instance == this) instance = nullptr;
}

void Princess::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Princess::OnStart() {
    oldPos = Position();
    instanceId = Owner().InstanceId();
    engine::SkeletonAnimation* sk = skeletonAnimation.Get();
    if (sk) {
        sk->Initialize(false);
        sk->SetAnimationName(idleAnimName);
        // No event subscription: no "shoot" ever concerns her.
        const engine::Ref<Princess> self(this);
        sk->AnimationState().Complete.Add([self](engine::TrackEntry& entry) {
            if (Princess* p = self.Get()) p->AnimCompleteHandle(entry);
        });
    }
    if (core::TileBlock* block = NearestTileBlock()) {
        StandOn(block);
        if (!block->entity) block->entity = this;
    }
    // Her value still orders what the hero takes first, so a princess with one shows it.
    if (point <= 0)
        HideBadge();
    else
        WritePoint();
    if (sk) sk->sortingOrder = 1;
    if (core::GameController* gc = core::GameController::instance) gc->hasPrincess = true;
}

void Princess::OnUpdate() {}

void Princess::PlayerDieEvent(engine::Behaviour* /*sender*/, const services::EventParam& /*param*/) {
    if (engine::SkeletonAnimation* sk = skeletonAnimation.Get()) sk->SetAnimationName(loseAnimName);
}

void Princess::SetWin(engine::Vector3 pos) {
    if (engine::SkeletonAnimation* sk = skeletonAnimation.Get()) {
        sk->loop = false;
        sk->SetAnimationName(princessAnimName_1);
    }
    // She moves there only once her "princess_1" has played where she stands.
    newPos = pos;
}

void Princess::AnimCompleteHandle(engine::TrackEntry& trackEntry) {
    if (trackEntry.AnimationName() != princessAnimName_1) return;
    engine::SkeletonAnimation* sk = skeletonAnimation.Get();
    if (sk) {
        sk->loop = true;
        sk->SetAnimationName(princessAnimName_2);
    }
    Owner().SetPosition(newPos);
    if (sk) sk->sortingOrder = 3;
}

void Princess::Idle() {
    Owner().SetPosition(oldPos);
    entityState = EntityState::Idle;
    if (engine::SkeletonAnimation* sk = skeletonAnimation.Get()) {
        sk->sortingOrder = 1;
        sk->loop = true;
        sk->SetAnimationName(idleAnimName);
    }
}

void Princess::Attack(EntityDirect _entityDirect, float /*point*/) {
    entityDirect = _entityDirect;
    entityState = EntityState::Attack;
}

void Princess::Die() {}

void Princess::Move(core::TileBlock* attacker, core::TileBlock* attacked) {
    entityDirect = core::TileBlockHelper::Direct(attacker, attacked);
    entityState = EntityState::Move;
}

}  // namespace actors
