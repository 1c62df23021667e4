// The tween factories and the handle's settings, kill and wait.
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/data/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/anim/TweenManager.h"
#include "engine/anim/TweenNode.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// Exact at both ends, unlike a + (b - a) * t, so a finished tween sits on its end value.
float Blend(float from, float to, float t) { return from * (1 - t) + to * t; }
Vector3 Blend(Vector3 from, Vector3 to, float t) {
    return {Blend(from.x, to.x, t), Blend(from.y, to.y, t), Blend(from.z, to.z, t)};
}
Color Blend(Color from, Color to, float t) {
    return {Blend(from.r, to.r, t), Blend(from.g, to.g, t), Blend(from.b, to.b, t), Blend(from.a, to.a, t)};
}

// Builds the node the leaf factories hand to Launch. A duration below zero becomes 0, and so does
// NaN, because std::max keeps its first argument when the comparison is false.
std::shared_ptr<TweenNode> Leaf(Ref<Object> owner, TweenNode::Begin begin, float duration) {
    auto node = std::make_shared<TweenNode>();
    // Must be read before the next line moves owner out. It records whether an owner was given at
    // all, which an empty target alone could not tell from an owner that has since gone.
    node->hasTarget = static_cast<bool>(owner);
    node->target = std::move(owner);
    node->begin = std::move(begin);
    node->duration = std::max(0.0f, duration);
    return node;
}

// A tween of the whole position (world or local) of an object.
TweenNode::Begin PositionBegin(Ref<SceneObject> object, Vector3 end, bool local) {
    // Works in two stages: calling this closure reads the start value and returns the writer that
    // applies each step. The start is therefore the object's position when the tween begins, not
    // when the factory was called.
    return [object, end, local]() -> TweenNode::Writer {
        SceneObject* o = object.Get();
        // An empty writer tells the caller that there is nothing left to move.
        if (!o) return {};
        const Vector3 from = local ? o->LocalPosition() : o->Position();
        return [object, from, end, local](float t) {
            // The reference is resolved again on every step, since the object may have gone after
            // the start was read.
            SceneObject* p = object.Get();
            if (!p) return;
            if (local) p->SetLocalPosition(Blend(from, end, t));
            else p->SetPosition(Blend(from, end, t));
        };
    };
}

// A tween of one axis, reading the other axes afresh each step so that tweens of different
// axes of the same object combine.
TweenNode::Begin AxisBegin(Ref<SceneObject> object, float end, bool local, float Vector3::*axis) {
    return [object, end, local, axis]() -> TweenNode::Writer {
        SceneObject* o = object.Get();
        if (!o) return {};
        const float from = (local ? o->LocalPosition() : o->Position()).*axis;
        return [object, from, end, local, axis](float t) {
            SceneObject* p = object.Get();
            if (!p) return;
            // Only the chosen axis is replaced. With from 2, end 10 and t 0.25, x becomes 4 while
            // y and z keep whatever another tween has just written.
            Vector3 v = local ? p->LocalPosition() : p->Position();
            v.*axis = Blend(from, end, t);
            if (local) p->SetLocalPosition(v);
            else p->SetPosition(v);
        };
    };
}

Tween Refused(const char* what) {
    Log::Warning(std::string("Tween::") + what + " on an absent object; nothing will play");
    return {};
}

}  // namespace

Tween::Tween(std::shared_ptr<TweenNode> node) : node_(node) {}

// Registers the node with the current world and returns a handle to it. Without a world the node
// is dropped and the handle is empty.
Tween Tween::Launch(std::shared_ptr<TweenNode> node) {
    World* world = World::Current();
    if (!world) {
        Log::Warning("Tween made with no world; nothing will play");
        return {};
    }
    // Add has to come before the return, which moves node away.
    world->Tweens().Add(node, world->Time());
    return Tween(std::move(node));
}

Tween Tween::Move(Ref<SceneObject> object, Vector3 endWorld, float duration) {
    // Checked here because Leaf would accept an empty reference and build a node marked as having
    // no target.
    if (!object) return Refused("Move");
    return Launch(Leaf(object, PositionBegin(object, endWorld, false), duration));
}

Tween Tween::MoveLocal(Ref<SceneObject> object, Vector3 endLocal, float duration) {
    if (!object) return Refused("MoveLocal");
    return Launch(Leaf(object, PositionBegin(object, endLocal, true), duration));
}

Tween Tween::MoveX(Ref<SceneObject> object, float endWorldX, float duration) {
    if (!object) return Refused("MoveX");
    return Launch(Leaf(object, AxisBegin(object, endWorldX, false, &Vector3::x), duration));
}

Tween Tween::MoveY(Ref<SceneObject> object, float endWorldY, float duration) {
    if (!object) return Refused("MoveY");
    return Launch(Leaf(object, AxisBegin(object, endWorldY, false, &Vector3::y), duration));
}

Tween Tween::MoveLocalX(Ref<SceneObject> object, float endLocalX, float duration) {
    if (!object) return Refused("MoveLocalX");
    return Launch(Leaf(object, AxisBegin(object, endLocalX, true, &Vector3::x), duration));
}

Tween Tween::MoveLocalY(Ref<SceneObject> object, float endLocalY, float duration) {
    if (!object) return Refused("MoveLocalY");
    return Launch(Leaf(object, AxisBegin(object, endLocalY, true, &Vector3::y), duration));
}

// Blends the plain degree values and does not look for the shorter way round: from 350 to 10 the
// halfway value is 180, not 0.
Tween Tween::Rotate(Ref<SceneObject> object, float endWorldDegrees, float duration) {
    if (!object) return Refused("Rotate");
    auto begin = [object, endWorldDegrees]() -> Writer {
        SceneObject* o = object.Get();
        if (!o) return {};
        const float from = o->Rotation();
        return [object, from, endWorldDegrees](float t) {
            if (SceneObject* p = object.Get()) p->SetRotation(Blend(from, endWorldDegrees, t));
        };
    };
    return Launch(Leaf(object, begin, duration));
}

Tween Tween::Scale(Ref<SceneObject> object, Vector3 endLocalScale, float duration) {
    if (!object) return Refused("Scale");
    auto begin = [object, endLocalScale]() -> Writer {
        SceneObject* o = object.Get();
        if (!o) return {};
        const Vector3 from = o->LocalScale();
        return [object, from, endLocalScale](float t) {
            if (SceneObject* p = object.Get()) p->SetLocalScale(Blend(from, endLocalScale, t));
        };
    };
    return Launch(Leaf(object, begin, duration));
}

// All three axes get the value, z included.
Tween Tween::Scale(Ref<SceneObject> object, float endUniformScale, float duration) {
    return Scale(std::move(object), Vector3{endUniformScale, endUniformScale, endUniformScale}, duration);
}

Tween Tween::To(Ref<Object> owner, std::function<Color()> get, std::function<void(Color)> set, Color end,
                float duration) {
    // Empty functions are refused as well, since calling an empty std::function throws.
    if (!owner || !get || !set) return Refused("To");
    auto begin = [get = std::move(get), set = std::move(set), end]() -> Writer {
        // get runs once each time the tween begins; later steps blend from this stored value, so
        // outside changes to the property are overwritten, not added to.
        const Color from = get();
        return [set, from, end](float t) { set(Blend(from, end, t)); };
    };
    return Launch(Leaf(std::move(owner), std::move(begin), duration));
}

Tween Tween::To(Ref<Object> owner, std::function<float()> get, std::function<void(float)> set, float end,
                float duration) {
    if (!owner || !get || !set) return Refused("To");
    auto begin = [get = std::move(get), set = std::move(set), end]() -> Writer {
        const float from = get();
        return [set, from, end](float t) { set(Blend(from, end, t)); };
    };
    return Launch(Leaf(std::move(owner), std::move(begin), duration));
}

// Unlike the other factories this accepts an empty owner; the node then has hasTarget false and is
// launched all the same.
Tween Tween::Custom(Ref<Object> owner, std::function<Writer()> begin, float duration) {
    return Launch(Leaf(std::move(owner), std::move(begin), duration));
}

Sequence Tween::NewSequence() {
    auto node = std::make_shared<TweenNode>();
    node->isSequence = true;
    node->ease = Ease::Linear;
    // Passes a copy of the pointer, because node is still needed for the Sequence handle below.
    // The sequence is registered while still empty, so its content is added to a node that is
    // already launched.
    Tween played = Launch(node);
    if (!played.IsActive()) return {};
    return Sequence(std::move(node));
}

Tween& Tween::SetEase(Ease ease) {
    if (auto n = Lock()) n->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto n = Lock()) {
        // Every negative count is stored as -1 and 0 is raised to 1: -5 gives -1, 0 gives 1, 3
        // stays 3.
        n->loops = loops < 0 ? -1 : std::max(1, loops);
        n->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto n = Lock()) n->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (auto n = Lock()) n->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> call) {
    // A callback given after the tween has ended is not stored, so whatever it captures is not
    // held by the node.
    if (auto n = Lock())
        if (n->Active()) n->onComplete = std::move(call);
    return *this;
}

void Tween::Kill(bool complete) const {
    if (auto n = Lock()) n->Kill(complete);
}

// Ignored for a nested tween, whose pausing is decided by the root of its sequence, as IsPlaying
// shows.
void Tween::Pause() const {
    if (auto n = Lock())
        if (!n->Nested()) n->paused = true;
}

void Tween::Play() const {
    if (auto n = Lock()) n->paused = false;
}

bool Tween::IsActive() const {
    auto n = Lock();
    return n && n->Active();
}

bool Tween::IsPlaying() const {
    auto n = Lock();
    if (!n || !n->Active()) return false;
    // Climbs to the outermost sequence, because only its paused flag counts for everything nested
    // below it.
    const TweenNode* root = n.get();
    while (root->parent) root = root->parent;
    return !root->paused;
}

// The single-run figure includes the delay: delay 0.5 and duration 2 give 2.5. A handle whose node
// is gone gives 0.
float Tween::Duration(bool includeLoops) const {
    auto n = Lock();
    if (!n) return 0;
    return static_cast<float>(includeLoops ? n->Total() : n->delay + n->duration);
}

WaitUntil Tween::Wait() const {
    World* world = World::Current();
    // Held weakly so that a waiting routine does not keep the node alive; a node that is gone
    // counts as ended.
    std::weak_ptr<TweenNode> weak = node_;
    auto ended = [weak] {
        auto n = weak.lock();
        return !n || !n->Active();
    };
    // The scaled time the tween ends, so the headless platform can jump there and, once it has
    // ended, resume the routine on the very next frame.
    auto due = [weak, world]() -> double {
        if (!world) return -1;
        auto n = weak.lock();
        if (!n || !n->Active()) return world->Time().time;
        // -1 stands for an end that cannot be worked out: a nested tween moves with its parent, a
        // paused one has no set end, and an endless one has no finite total.
        if (n->Nested() || n->paused || !std::isfinite(n->Total())) return -1;
        // Until the first step, position is not counted and the whole total is left. With total 3,
        // position 1 and lastScaled 10, the end is at 12.
        const double left = n->Total() - (n->stepped ? n->position : 0.0);
        if (!n->unscaled) return n->lastScaled + left;
        const double scale = world->TimeScale();
        // With scaled time standing still, no scaled moment matches the end.
        if (scale <= 0) return -1;
        // Converts the real seconds left into scaled ones. With lastUnscaled 20, left 2, unscaled
        // time now 21 and scale 0.5, one real second remains, so the result is 0.5 after the
        // current scaled time. It holds only while the scale stays the same.
        return world->Time().time + (n->lastUnscaled + left - world->Time().unscaledTime) * scale;
    };
    return WaitUntil(std::move(ended), std::move(due));
}

}  // namespace engine
