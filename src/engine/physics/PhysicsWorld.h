// The 2D physics of a World: point queries over the colliders taking part, and trigger contacts
// for moving bodies. Owned by the World (World::Physics()) and stepped at step 7 of the frame.
//
// Colliders and bodies register themselves (Collider2D / Rigidbody2D OnEnable) and leave
// (OnDisable); this class never owns them and holds only those currently taking part.
//
// Order: every list this class returns or walks is in creation order of the colliders (their
// instance ids), whatever order they were enabled in. Callers that want the front-most collider
// apply their own rule on top of that order.
//
// Trigger contacts, at Step:
//   - a pair (A, B) is considered when at least one of the two is a trigger and at least one has a
//     body (Collider2D::AttachedRigidbody); two colliders moved by the same body never pair;
//   - a contact begins when the shapes overlap now but did not at the previous step (a collider
//     that was not taking part then did not overlap anything);
//   - for each begun contact, in order of (earlier collider, later collider): OnTriggerEnter(B) on
//     every behaviour of A's object, then OnTriggerEnter(A) on every behaviour of B's object.
//     Disabled behaviours hear it too (so a contact can switch one on), behaviours of an object
//     that is inactive or being destroyed by then do not, and a pair is dropped once either
//     collider has left. A callback may move, deactivate or destroy anything; every later call
//     re-checks what is still there.
// Without any body taking part Step does nothing, however many static colliders there are.
#pragma once

#include <cstddef>
#include <set>
#include <utility>
#include <vector>

#include "engine/scene/FrameSystem.h"
#include "engine/data/Math.h"
#include "engine/scene/Ref.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld final : public FrameSystem {
public:
    void Step(World& world) override;

    // Every collider taking part whose shape contains the point (edges included; triggers too), in
    // creation order. The pointers are valid until the end of the frame.
    std::vector<Collider2D*> OverlapPointAll(Vector2 point) const;
    // The first of OverlapPointAll, or null.
    Collider2D* OverlapPoint(Vector2 point) const;

    size_t ColliderCount() const { return colliders_.size(); }
    size_t BodyCount() const { return bodies_.size(); }
    size_t ContactCount() const { return contacts_.size(); }

    // Called by Collider2D and Rigidbody2D from their OnEnable / OnDisable only.
    void Register(Collider2D* collider);
    void Unregister(Collider2D* collider);
    void Register(Rigidbody2D* body);
    void Unregister(Rigidbody2D* body);

private:
    using PairKey = std::pair<int, int>;  // instance ids, lower first
    struct Candidate {
        Collider2D* collider;
        Rigidbody2D* body;
    };

    std::vector<Candidate> MovingColliders() const;
    static void Dispatch(const std::vector<std::pair<Collider2D*, Collider2D*>>& begun);
    static void Tell(const Ref<Collider2D>& receiver, const Ref<Collider2D>& other);

    std::vector<Collider2D*> colliders_;  // sorted by instance id
    std::vector<Rigidbody2D*> bodies_;    // sorted by instance id
    std::set<PairKey> contacts_;          // overlapping at the previous step
};

}  // namespace engine
