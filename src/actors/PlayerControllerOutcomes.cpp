// The hero's outcomes: items and power, its own frame and animation rules, the ends of a level and
// its side of the boss battle.
#include <cctype>
#include <cmath>

#include "actors/LockPad.h"
#include "actors/PlayerController.h"
#include "actors/Princess.h"
#include "actors/StaticItem.h"
#include "boss/BattleZeus.h"
#include "boss/CameraController.h"
#include "boss/Zeus.h"
#include "core/GameController.h"
#include "core/TileBlock.h"
#include "engine/data/Log.h"
#include "engine/anim/Tween.h"
#include "progress/Config.h"
#include "services/AudioManager.h"
#include "services/EffectController.h"
#include "services/EventDispatcherExtension.h"

namespace actors {

namespace {

const std::string kGuard = "guard";
// The boss blows form a chain: AttackBoss starts the first, and AnimCompleteHandle starts each
// following one when the one before completes.
const std::string kBossAttack1 = "boss_attack_1";
const std::string kBossAttack2 = "boss_attack_2";
const std::string kBossAttack3 = "boss_attack_3";

void PlaySound(services::AudioType type) {
    if (services::AudioManager* audio = services::AudioManager::instance) audio->PlaySound(type);
}

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold,
    // hence the cast to unsigned char first.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// ---- items

void PlayerController::ProcessItem(Entity* entity) {
    services::EffectController* effects = services::EffectController::instance;
    // The item's point is a factor for food and spikes, but an amount to add or take away for a
    // sword and a trap.
    const float v = entity->point;
    engine::SceneObject* self = &Owner();
    switch (entity->entityType) {
        case EntityType::Princess: {
            const core::GameController* gc = core::GameController::instance;
            const bool noEnemies = !gc || gc->allEnemies.empty();
            engine::Log::Info("Game over Princess die all enemies:" + engine::BoolText(noEnemies));
            // Only the state is set here. OnUpdate starts the first princess animation from it,
            // and the end of that animation moves the princess and starts WinIE.
            entityState = EntityState::WinPrincess;
            break;
        }
        case EntityType::Food:
            PlaySound(services::AudioType::GetXPower);
            MultiplePoint(v);
            entityState = EntityState::Victory;
            if (effects) effects->GenGetXPower(Position(), self);
            break;
        case EntityType::Sword:
            PlaySound(services::AudioType::GetWeapon);
            AddPoint(v, false);
            entityState = EntityState::Victory;
            if (effects) effects->GenGetWeapon(Position(), self);
            break;
        case EntityType::Key:
            if (effects) effects->GenEffect(services::EffectType::Ignite, entity->Position(), nullptr);
            OpenPadLocks();
            break;
        case EntityType::Spikes: {
            PlaySound(services::AudioType::GetPoison);
            engine::SceneObject* head = headPoint.Get();
            // Without a head point the effect appears at the hero's own position.
            if (effects) effects->GenPoison(head ? head->Position() : Position(), head);
            MultiplePoint(v);
            break;
        }
        case EntityType::Trap:
            PlaySound(services::AudioType::GetTrap);
            if (effects) effects->GenHurt(Position(), self);
            // The trap's value is negated here, so a trap that costs 5 carries a point of 5, not
            // -5.
            AddPoint(-v, false);
            break;
        default:
            break;
    }
    // The princess stays for the rescue.
    if (entity->entityType != EntityType::Princess) entity->Owner().Destroy();
}

void PlayerController::OpenPadLocks() {
    core::GameController* gc = core::GameController::instance;
    if (!gc) return;
    std::vector<engine::Ref<StaticItem>>& padLocks = gc->padLocks;
    // The index is signed because erasing moves the next padlock into slot i and --i steps back to
    // meet it. After slot 0 is erased, i becomes -1 and the loop goes on at 0.
    for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(padLocks.size()); ++i) {
        StaticItem* padLock = padLocks[static_cast<size_t>(i)].Get();
        // A missing or hidden padlock stays locked and stays listed.
        if (!padLock || !padLock->Owner().ActiveInHierarchy()) continue;
        if (core::TileBlock* block = padLock->currentTileBlockOn.Get()) {
            // The block's entity is cleared only when it is a padlock; a sword or an enemy sharing
            // the block stays recorded, and only the lock on it goes.
            if (block->entity && block->entity->entityType == EntityType::PadLock) block->entity = nullptr;
            block->lockPadItem = nullptr;
        }
        // Hide only fades the padlock, so its records and its place in the list have to be cleared
        // here.
        if (auto* lockPad = dynamic_cast<LockPad*>(padLock)) lockPad->Hide();
        padLocks.erase(padLocks.begin() + i);
        --i;
    }
}

void PlayerController::MultiplePoint(float point_) {
    // Rounding up keeps the power whole: 7 times 0.5 is 3.5 and becomes 4. With a positive factor
    // a positive power never falls below 1, as 1 times 0.5 gives 1 again.
    point = std::ceil(point * point_);
    WritePoint();
}

void PlayerController::AddPoint(float point_, bool enemyDie) {
    Entity::AddPoint(point_, enemyDie);
    // The soul effect belongs to a kill; swords and traps come through here with false and go
    // without it.
    if (enemyDie) {
        if (services::EffectController* effects = services::EffectController::instance)
            effects->GenGetSoul(Position(), &Owner());
    }
}

// ---- the hero's own frame and animation rules

void PlayerController::OnUpdate() {
    engine::SkeletonAnimation* sk = skeletonAnimation.Get();
    // Once the death animation is showing, nothing more runs in the hero's frame, the base class's
    // part included. This is what limits the Die case below to a single pass.
    if (!sk || sk->AnimationName() == dieAnimName) return;
    Entity::OnUpdate();
    switch (entityState) {
        case EntityState::WinPrincess:
            // Both names are tested because the state stays WinPrincess after AnimCompleteHandle
            // has switched to the second animation; testing the first alone would restart it on
            // the next frame.
            if (sk->AnimationName() != princessAnimName_1 && sk->AnimationName() != princessAnimName_2) {
                sk->loop = false;
                sk->SetAnimationName(princessAnimName_1);
            }
            break;
        case EntityState::Victory:
            // Food, swords, Victory() and the last boss blow only set the state; the animation is
            // started here. The name test keeps it from being restarted on every frame.
            if (sk->AnimationName() != getSwordAnimName) sk->SetAnimationName(getSwordAnimName);
            break;
        case EntityState::Die: {
            // "die" started this frame; from the next frame on the check above stops us.
            engine::Vector3 pos = Owner().Position();
            // The hero is thrown back against its facing: 0.4 to the left when it faces right,
            // otherwise 0.4 to the right.
            pos.x += entityDirect == EntityDirect::Right ? -0.4f : 0.4f;
            Owner().SetPosition(pos);
            PlaySound(services::AudioType::HeroDie);
            break;
        }
        default:
            break;
    }
}

void PlayerController::AnimCompleteHandle(engine::TrackEntry& trackEntry) {
    const std::string& name = trackEntry.AnimationName();
    engine::SkeletonAnimation* sk = skeletonAnimation.Get();
    core::GameController* gc = core::GameController::instance;
    const bool endGame = gc && gc->endGame;

    if (name == kBossAttack1) {
        if (sk) sk->AnimationState().SetAnimation(0, kBossAttack2, false);
    } else if (name == kBossAttack2) {
        if (sk) sk->AnimationState().SetAnimation(0, kBossAttack3, false);
    } else if (name == kBossAttack3) {
        entityState = EntityState::Victory;
        // True only for a full 100, which ZeusEndAttackEvent gives from a score of 120 upwards; a
        // score of 119 gives 99 and passes false.
        if (boss::Zeus* zeus = boss::Zeus::instance) zeus->Loose(progress::Config::CoinVsZeus > 99);
    } else if (name == kGuard) {
        // If AttackBoss has changed the state meanwhile, the end of a guard must not pull the hero
        // back to idle.
        if (entityState == EntityState::Guard) Idle();
    } else if (name == dieAnimName) {
        if (endGame) {
            // The level was already won: the art vanishes and the win screen follows. A figure
            // authored on the hero's own object stays, since hiding it would stop CallUI too.
            if (sk && &sk->Owner() != &Owner()) sk->Owner().SetActive(false);
            StartRoutine(CallUI());
        } else {
            // The level was still open, so this death loses it: the controller is told first, then
            // the listeners, and the hero is destroyed last.
            if (gc) gc->GameOver(false);
            services::PostEvent(this, services::EventID::GameOver, services::BoxBool(false));
            Owner().Destroy();
        }
    } else if (name == getSwordAnimName) {
        // After the level is decided the same animation serves as a celebration, so its end must
        // neither idle the hero nor post another move.
        if (endGame) return;
        Idle();
        // MoveToStaticItem starts no DelayEntityActionIE for a sword, so the power check and the
        // end of that move happen here.
        if (point <= 0) Die();
        else PostPlayerEndMove(targetBlock.Get());
    } else if (name == princessAnimName_1) {
        // The second part loops, so the hero holds the pose while WinIE waits and ends the level.
        if (sk) {
            sk->loop = true;
            sk->SetAnimationName(princessAnimName_2);
        }
        if (Princess* princess = Princess::instance) {
            const engine::SceneObject* spot = princessPoint.Get();
            princess->SetWin(spot ? spot->Position() : Position());
        }
        StartRoutine(WinIE());
    }
}

void PlayerController::HandleAnimationStateEvent(engine::TrackEntry& trackEntry, const engine::SkeletonEvent& e) {
    Entity::HandleAnimationStateEvent(trackEntry, e);
    // The base handler has already run, whatever the event or the state of the level. The name is
    // compared in lower case, so "Shoot" counts as well.
    const core::GameController* gc = core::GameController::instance;
    // Once the level is decided, each blow hurts the boss instead.
    if (gc && gc->endGame && Lower(e.name) == "shoot") services::PostEvent(this, services::EventID::PlayerAttackZeus);
}

// ---- ends of a level

void PlayerController::Victory() {
    entityState = EntityState::Victory;
}

engine::Routine PlayerController::CallUI() {
    // Reached only from a death with endGame set, so the event reports a win. The hero is its
    // sender and is therefore destroyed after posting.
    co_await engine::WaitSeconds(Princess::instance ? 1.0f : 0.5f);
    services::PostEvent(this, services::EventID::GameOver, services::BoxBool(true));
    Owner().Destroy();
}

engine::Routine PlayerController::WinIE() {
    co_await engine::WaitSeconds(1.0f);
    if (core::GameController* gc = core::GameController::instance) {
        // From here on a "shoot" event is posted as a blow to the boss, and a death goes through
        // CallUI as a win instead of losing the level.
        gc->endGame = true;
        gc->GameOver(true);
    }
    // With the battle on, the camera is left alone here; the zoom on the hero comes from
    // ZeusDieEvent once the boss is dead.
    if (progress::Config::ShowBattleZeus) {
        if (boss::BattleZeus* battle = boss::BattleZeus::instance) battle->Init();
    } else if (boss::CameraController* camera = boss::CameraController::instance) {
        camera->ZoomIn(Position(), true);
    }
}

// ---- the boss battle, the hero's side

void PlayerController::Guard() {
    // AnimCompleteHandle returns the hero to idle after the guard animation only while this state
    // is still set.
    entityState = EntityState::Guard;
    if (engine::SkeletonAnimation* sk = skeletonAnimation.Get()) sk->AnimationState().SetAnimation(0, kGuard, false);
}

void PlayerController::AttackBoss() {
    entityState = EntityState::AttackBoss;
    if (engine::SkeletonAnimation* sk = skeletonAnimation.Get())
        sk->AnimationState().SetAnimation(0, kBossAttack1, false);
    // The hero slides to the target column while it strikes. If the battle, the column or its
    // standing point is missing, it strikes from where it is.
    const boss::BattleZeus* battle = boss::BattleZeus::instance;
    const core::TileBlock* target = battle ? battle->targetCol.Get() : nullptr;
    const engine::SceneObject* spot = target ? target->neoPointTf.Get() : nullptr;
    if (spot) engine::Tween::Move(&Owner(), spot->Position(), 0.6f);
}

void PlayerController::PrepareBossBattle(engine::Vector3 pos) {
    entityDirect = EntityDirect::Right;
    Idle();
    // The hero is placed at once, without a walk, and currentTileBlockOn is not changed here, so
    // the score in ZeusEndAttackEvent still counts the group of the last block taken.
    Owner().SetPosition(pos);
}

void PlayerController::ZeusEndAttackEvent(engine::Behaviour* /*sender*/, const services::EventParam& /*param*/) {
    const core::TileBlock* block = currentTileBlockOn.Get();
    const int groupSize = block ? static_cast<int>(block->neighborTileBlocks.size()) : 0;
    // The score is the whole power plus 2 for each block in the group, plus 2. Power 50 with 10
    // blocks gives 72, and 100 * 72 / 120 makes 60; from 120 upwards the result stays at 100.
    const int s = static_cast<int>(std::trunc(point)) + 2 * groupSize + 2;
    progress::Config::CoinVsZeus = s >= 120 ? 100 : 100 * s / 120;
    engine::Log::Info("Zeus end attack");
    // Comes after CoinVsZeus is set, because the end of the chain started here reads it to decide
    // how the boss loses.
    AttackBoss();
}

void PlayerController::ZeusDieEvent(engine::Behaviour* /*sender*/, const services::EventParam& /*param*/) {
    if (boss::CameraController* camera = boss::CameraController::instance) camera->ZoomIn(Position(), true);
}

}  // namespace actors
