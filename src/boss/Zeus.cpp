// The boss's fixed fight: the angry build-up, the strikes, the flinches and the two ways it loses.
#include "boss/Zeus.h"

#include <cctype>

#include "actors/PlayerController.h"
#include "engine/data/Log.h"
#include "engine/anim/Tween.h"
#include "services/EventDispatcherExtension.h"
#include "services/Listener.h"

namespace boss {

// Runs the boss as a chain of animations: each completion callback picks the next one, so an
// attack advances only as its figures finish playing. Attack starts the chain, "shoot" events
// inside the animations place a strike on the hero, and the chain ends by posting ZeusEndAttack.
// The PlayerAttackZeus event leads to Hurt, while Loose takes over at the end and both of its
// branches finish in Die. Deferred callbacks hold a Ref instead of a raw pointer, so one that
// fires after the boss is gone does nothing.
thread_local Zeus* Zeus::instance = nullptr;

namespace {

const std::string kAngry = "angry_";
const std::string kAngry1 = "angry_1";
const std::string kAngry2 = "angry_2";
const std::string kAngry3 = "angry_3";
const std::string kAttack = "attack";
const std::string kIdle = "idle";
const std::string kHurt = "hurt";
const std::string kBegone = "begone";
const std::string kLaugh = "laugh";
const std::string kStrike = "attack_2";
const std::string kBigStrike = "big_attack_2";
const std::string kGold = "Gold";
const std::string kChest = "Chest";

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string Lower(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

void Zeus::OnCreate() {
    instance = this;
    skeletonAnimation = Owner().GetBehaviourInChildren<engine::SkeletonAnimation>(true);
    services::RegisterListener(this, services::EventID::PlayerAttackZeus,
                               services::Listener::Bind(this, &Zeus::PlayerAttackZeus));
}

void Zeus::OnDestroy() {
    // Clears the pointer only if it still names this boss, so a newer boss that has already
    // registered itself is kept.
    if (instance == this) instance = nullptr;
}

void Zeus::OnStart() {
    // The figures outlive the boss by a frame at most; a destroyed boss hears nothing.
    const engine::Ref<Zeus> self(this);
    if (engine::SkeletonAnimation* sk = skeletonAnimation.Get()) {
        sk->Initialize(false);
        sk->AnimationState().Complete.Add([self](engine::TrackEntry& entry) {
            if (Zeus* z = self.Get()) z->AnimComplete(entry);
        });
        sk->AnimationState().Event.Add([self](engine::TrackEntry& entry, const engine::SkeletonEvent& e) {
            if (Zeus* z = self.Get()) z->AnimEventHandle(entry, e);
        });
    }
    if (engine::SkeletonAnimation* strike = zeusBullet2.Get()) {
        strike->Initialize(false);
        strike->AnimationState().Complete.Add([self](engine::TrackEntry& entry) {
            if (Zeus* z = self.Get()) z->Bullet2Complete(entry);
        });
        // The strike stays hidden until a "shoot" event shows it, and Bullet2Complete hides it
        // again.
        strike->Owner().SetActive(false);
    }
    Invoke([self] {
        if (Zeus* z = self.Get()) z->InitPos();
    }, 0.1f);
    if (engine::SkeletonAnimation* g = gold.Get()) g->Owner().SetActive(false);
}

void Zeus::InitPos() {
    const engine::SceneObject* spot = firstPos.Get();
    if (!spot) return;
    const engine::Vector3 p = spot->Position();
    // Takes only x and y from the marker; z is forced to 0 whatever depth the marker has.
    Owner().SetPosition({p.x, p.y, 0});
}

void Zeus::Play(const std::string& name, bool loop) {
    if (engine::SkeletonAnimation* sk = skeletonAnimation.Get()) sk->AnimationState().SetAnimation(0, name, loop);
}

void Zeus::Attack() { Play(kAngry + std::to_string(1)); }

void Zeus::Laugh() { Play(kLaugh); }

// Starting from a zero counter, the chain is angry_1, angry_2 twice, angry_3, attack, idle. The
// end of angry_1 raises countAngry2 to 1, the first angry_2 raises it to 2, and the second finds 2
// and moves on. Completions of other animations, such as the looping idle, match no branch and
// change nothing.
void Zeus::AnimComplete(engine::TrackEntry& entry) {
    const std::string& name = entry.AnimationName();
    if (Contains(name, kAngry1)) {
        ++countAngry2;
        Play(kAngry2);
    } else if (Contains(name, kAngry2)) {
        if (countAngry2 == 2) {
            Play(kAngry3);
        } else {
            ++countAngry2;
            Play(kAngry2);
        }
    } else if (Contains(name, kAngry3)) {
        Play(kAttack);
    } else if (name == kAttack) {
        services::PostEvent(this, services::EventID::ZeusEndAttack);
        Play(kIdle, true);
    } else if (name == kHurt && zeusState == ZeusState::Hurt) {
        Play(kIdle, true);
    } else if (name == kBegone) {
        const engine::Ref<Zeus> self(this);
        Invoke([self] {
            if (Zeus* z = self.Get()) z->Die();
        }, 0.5f);
    }
}

void Zeus::AnimEventHandle(engine::TrackEntry& /*entry*/, const engine::SkeletonEvent& e) {
    // The event name is compared in lower case, so "Shoot" and "shoot" both count.
    if (Lower(e.name) != "shoot") return;
    // Counted before the figure is looked up, so ShootCount is right even when no strike figure is
    // set.
    ++count;
    engine::SkeletonAnimation* strike = zeusBullet2.Get();
    if (!strike) return;
    strike->Owner().SetActive(true);
    if (const actors::PlayerController* hero = actors::PlayerController::instance)
        strike->Owner().SetPosition(hero->Position());
    // The third event gets the big strike; the first, second, fourth and later ones get the
    // ordinary one.
    strike->AnimationState().SetAnimation(0, count == 3 ? kBigStrike : kStrike, false);
}

void Zeus::Bullet2Complete(engine::TrackEntry& entry) {
    // Both strike names, "attack_2" and "big_attack_2", contain "attack", so this one test covers
    // them.
    if (!Contains(entry.AnimationName(), kAttack)) return;
    if (engine::SkeletonAnimation* strike = zeusBullet2.Get()) strike->Owner().SetActive(false);
}

void Zeus::PlayerAttackZeus(engine::Behaviour* /*sender*/, const services::EventParam& /*param*/) { Hurt(); }

void Zeus::Hurt() {
    zeusState = ZeusState::Hurt;
    Play(kHurt);
    engine::SkeletonAnimation* g = gold.Get();
    // The gold is optional: without its figure the boss still flinches.
    if (!g) return;
    if (!g->Owner().ActiveSelf()) g->Owner().SetActive(true);
    if (const engine::SceneObject* spot = goldPoint.Get()) g->Owner().SetPosition(spot->Position());
    g->AnimationState().SetAnimation(0, kGold, false);
}

void Zeus::Loose(bool die) {
    engine::Log::Info("zeus loose:" + engine::BoolText(die));
    if (engine::SkeletonAnimation* g = gold.Get()) {
        engine::SceneObject& chest = g->Owner();
        if (const engine::SceneObject* spot = goldPoint.Get()) chest.SetPosition(spot->Position());
        g->AnimationState().SetAnimation(0, kChest, false);
        // The chest takes 2.5 seconds to rise 4 units, longer than the 1.2 second flight below, so
        // it must not depend on the boss's object still existing.
        engine::Tween::MoveY(&chest, chest.Position().y + 4, 2.5f);
    }
    if (die) {
        Begone();
        return;
    }
    const engine::Ref<Zeus> self(this);
    // Flees 9 units to the right, for example from x = 3 to x = 12, and dies only on arrival. The
    // vanishing branch reaches Die through AnimComplete instead.
    engine::Tween::MoveX(&Owner(), Owner().Position().x + 9, 1.2f).OnComplete([self] {
        if (Zeus* z = self.Get()) z->Die();
    });
}

void Zeus::Begone() {
    zeusState = ZeusState::Begone;
    Play(kBegone);
}

void Zeus::Die() {
    // Posted before the object is destroyed, because the event names this boss as its sender.
    services::PostEvent(this, services::EventID::ZeusDie);
    Owner().Destroy();
}

}  // namespace boss
