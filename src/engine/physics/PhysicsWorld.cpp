// Point queries and trigger contacts over the registered colliders.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/Behaviour.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Shape2D.h"

namespace engine {

namespace {
// Keeps colliders and bodies in lists sorted by instance id, which gives queries and contacts a
// repeatable order. A step gathers the colliders under the registered bodies, tests them against
// every registered collider, and compares the overlapping pairs with those of the previous step.
// Newly overlapping pairs are sorted and handed to Dispatch, which has Tell call the behaviours on
// both objects. Callbacks run only after the pair search has finished, so they cannot disturb the
// lists while these are being walked.
template <class T>
void InsertById(std::vector<T*>& list, T* item) {
    auto at = std::lower_bound(list.begin(), list.end(), item,
                               [](const T* a, const T* b) { return a->InstanceId() < b->InstanceId(); });
    // Registering the same item twice leaves a single entry.
    if (at != list.end() && *at == item) return;
    list.insert(at, item);
}

template <class T>
void EraseItem(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

bool Receives(const SceneObject* o) { return o && o->ActiveInHierarchy() && !o->IsDestroyRequested(); }

}  // namespace

void PhysicsWorld::Register(Collider2D* collider) { InsertById(colliders_, collider); }
void PhysicsWorld::Unregister(Collider2D* collider) { EraseItem(colliders_, collider); }
void PhysicsWorld::Register(Rigidbody2D* body) { InsertById(bodies_, body); }
void PhysicsWorld::Unregister(Rigidbody2D* body) { EraseItem(bodies_, body); }

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vector2 point) const {
    std::vector<Collider2D*> hits;
    for (Collider2D* c : colliders_)
        if (c->OverlapPoint(point)) hits.push_back(c);
    return hits;
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point) const {
    // The list is in id order, so the first hit is the one with the lowest id.
    for (Collider2D* c : colliders_)
        if (c->OverlapPoint(point)) return c;
    return nullptr;
}

std::vector<PhysicsWorld::Candidate> PhysicsWorld::MovingColliders() const {
    std::vector<Collider2D*> found;
    for (Rigidbody2D* body : bodies_) body->Owner().GetBehavioursInChildren<Collider2D>(found);
    // Nested bodies can each yield the same collider; sorting puts the copies side by side, as
    // std::unique needs.
    std::sort(found.begin(), found.end(), [](const Collider2D* a, const Collider2D* b) { return a->InstanceId() < b->InstanceId(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<Candidate> moving;
    for (Collider2D* c : found)
        if (c->Registered()) moving.push_back({c, c->AttachedRigidbody()});
    return moving;
}

void PhysicsWorld::Step(World&) {
    if (bodies_.empty()) {
        // Forgetting the old contacts means a pair still overlapping when a body returns counts as
        // begun again.
        contacts_.clear();
        return;
    }
    const std::vector<Candidate> moving = MovingColliders();
    std::unordered_map<const Collider2D*, Rigidbody2D*> bodyOf;
    for (const Candidate& m : moving) bodyOf[m.collider] = m.body;

    // Shapes are computed once per step: a collider may meet many others.
    std::unordered_map<const Collider2D*, Shape2D> shapes;
    // References into an unordered_map survive later insertions, so `mine` stays valid while other
    // shapes are added.
    auto shapeOf = [&shapes](Collider2D* c) -> const Shape2D& {
        auto it = shapes.find(c);
        if (it == shapes.end()) it = shapes.emplace(c, c->WorldShape()).first;
        return it->second;
    };

    std::set<PairKey> now;
    std::vector<std::pair<Collider2D*, Collider2D*>> begun;
    for (const Candidate& m : moving) {
        const Shape2D& mine = shapeOf(m.collider);
        const Bounds2D mineBounds = mine.Bounds();
        for (Collider2D* other : colliders_) {
            if (other == m.collider) continue;
            if (!m.collider->isTrigger && !other->isTrigger) continue;
            // A collider missing from bodyOf is static and never starts a search itself, so it
            // must be tested here whatever its id.
            auto otherBody = bodyOf.find(other);
            // Two moving colliders are met once, from the earlier of the two.
            if (otherBody != bodyOf.end() && other->InstanceId() < m.collider->InstanceId()) continue;
            if (otherBody != bodyOf.end() && otherBody->second == m.body) continue;
            const Shape2D& theirs = shapeOf(other);
            // The cheap box test comes first and spares distant pairs the exact one.
            if (!mineBounds.Intersects(theirs.Bounds()) || !Shape2D::Overlap(mine, theirs)) continue;
            // Lower id first gives a pair one key whichever side moves: 7 meeting 4 is stored as
            // (4, 7).
            Collider2D* first = m.collider->InstanceId() < other->InstanceId() ? m.collider : other;
            Collider2D* second = first == m.collider ? other : m.collider;
            const PairKey key{first->InstanceId(), second->InstanceId()};
            now.insert(key);
            if (!contacts_.count(key)) begun.emplace_back(first, second);
        }
    }
    // Pairs that have separated drop out here, so they can begin again later. Doing this before
    // Dispatch means callbacks already see the new contact count.
    contacts_ = std::move(now);
    // Pairs are found in order of the moving collider, not the lower id: moving 3 meeting static 9
    // is found before moving 5 meeting static 2, yet (2, 5) must be told first.
    std::sort(begun.begin(), begun.end(), [](const auto& a, const auto& b) {
        if (a.first->InstanceId() != b.first->InstanceId()) return a.first->InstanceId() < b.first->InstanceId();
        return a.second->InstanceId() < b.second->InstanceId();
    });
    Dispatch(begun);
}

// Tells every behaviour of `receiver`'s object about `other`, re-checking before each call since
// a callback may deactivate, destroy or add behaviours.
void PhysicsWorld::Tell(const Ref<Collider2D>& receiver, const Ref<Collider2D>& other) {
    if (!receiver || !other) return;
    // Works from a copy because a callback may change the object's behaviours; one added meanwhile
    // does not hear this contact.
    std::vector<Ref<Behaviour>> listeners;
    for (const auto& b : receiver->Owner().Behaviours()) listeners.emplace_back(b.get());
    for (const Ref<Behaviour>& listener : listeners) {
        if (!receiver || !other || !listener) return;
        if (!Receives(listener->OwnerPtr())) return;
        // Only creation is checked, not Enabled(), so disabled behaviours are told too.
        if (!listener->Created()) continue;
        listener->OnTriggerEnter(*other);
    }
}
void PhysicsWorld::Dispatch(const std::vector<std::pair<Collider2D*, Collider2D*>>& begun) {
    // Held as Refs from here on: a callback may end anything, even load a scene at once.
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> pairs;
    pairs.reserve(begun.size());
    for (const auto& [a, b] : begun) pairs.emplace_back(a, b);
    for (const auto& [a, b] : pairs) {
        // Checked as each pair's turn comes, since callbacks for an earlier pair may have removed
        // or disabled either collider.
        if (!a || !b || !a->Registered() || !b->Registered()) continue;
        if (!Receives(a->OwnerPtr()) || !Receives(b->OwnerPtr())) continue;
        Tell(a, b);
        Tell(b, a);
    }
}

}  // namespace engine
