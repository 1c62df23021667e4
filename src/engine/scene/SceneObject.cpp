// Scene object hierarchy and transform.
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Behaviour.h"
#include "engine/data/Log.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Keeps the parent and child links of scene objects and derives world transforms from local ones.
// No world value is cached: a read walks up the parent chain through WorldOf and Compose, so a
// change to an ancestor shows in its descendants at the next read. The world setters go the other
// way, through InverseApply, and store local values. Changes of activity are written first and
// then reported to the World, which runs the behaviours' callbacks.
struct WorldTransform {
    Vector3 position;
    float rotation = 0;
    Vector3 scale{1, 1, 1};
};

Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * Mathf::Deg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

Vector3 Mul(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// A zero divisor yields 0 rather than infinity or NaN, so an axis scaled to zero maps back to
// local 0.
float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }

// Scales, then rotates, then moves. With a parent at (10, 0, 0), turned 90 degrees and scaled by
// 2, the local point (1, 0, 0) becomes (2, 0, 0), then about (0, 2, 0), then (10, 2, 0).
WorldTransform Compose(const WorldTransform& parent, Vector3 localPos, float localRot, Vector3 localScale) {
    WorldTransform w;
    w.position = parent.position + Rotate(Mul(parent.scale, localPos), parent.rotation);
    w.rotation = parent.rotation + localRot;
    w.scale = Mul(parent.scale, localScale);
    return w;
}

WorldTransform WorldOf(const SceneObject* o) {
    if (!o) return {};
    return Compose(WorldOf(o->Parent()), o->LocalPosition(), o->LocalRotation(), o->LocalScale());
}

// Undoes Compose in reverse order: move, turn back, divide by the scale. In the example there,
// (10, 2, 0) gives (0, 2, 0), then about (2, 0, 0), then (1, 0, 0).
Vector3 InverseApply(const WorldTransform& xf, Vector3 world) {
    const Vector3 d = Rotate(world - xf.position, -xf.rotation);
    return {SafeDiv(d.x, xf.scale.x), SafeDiv(d.y, xf.scale.y), SafeDiv(d.z, xf.scale.z)};
}
}  // namespace

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->OnActiveChanged(this);
}

SceneObject* SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

SceneObject* SceneObject::FindChild(const std::string& name) const {
    for (SceneObject* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

bool SceneObject::IsDescendantOf(const SceneObject* other) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == other) return true;
    return false;
}

void SceneObject::DetachChild(SceneObject* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

size_t SceneObject::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void SceneObject::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // The index counts places after the object has been taken out: moving A to 1 in A, B, C gives
    // B, A, C.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    if (index > siblings.size()) index = siblings.size();
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->children_.size() : 0); }

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make the walks up the parent links endless, WorldOf included.
    if (parent == this || (parent && parent->IsDescendantOf(this))) {
        Log::Error("SetParent refused: " + name_ + " cannot become a child of its own subtree");
        return;
    }
    // Activity, world transform and scene all depend on the ancestors, so they are read before the
    // links change.
    const bool wasActive = ActiveInHierarchy();
    const WorldTransform before = WorldOf(this);
    const int sceneBefore = SceneHandle();
    if (parent_) parent_->DetachChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    else scene_ = sceneBefore;
    if (worldPositionStays) {
        // parent_ is already the new one here. A null parent gives the identity transform, so the
        // old world values become the local ones.
        const WorldTransform p = WorldOf(parent_);
        localPosition_ = InverseApply(p, before.position);
        localRotation_ = before.rotation - p.rotation;
        localScale_ = {SafeDiv(before.scale.x, p.scale.x), SafeDiv(before.scale.y, p.scale.y),
                       SafeDiv(before.scale.z, p.scale.z)};
    }
    if (wasActive != ActiveInHierarchy()) world_->OnActiveChanged(this);
}

Vector3 SceneObject::Position() const { return WorldOf(this).position; }

void SceneObject::SetPosition(Vector3 world) { localPosition_ = InverseApply(WorldOf(parent_), world); }

float SceneObject::Rotation() const { return WorldOf(this).rotation; }

void SceneObject::SetRotation(float worldDegrees) { localRotation_ = worldDegrees - WorldOf(parent_).rotation; }

Vector3 SceneObject::LossyScale() const { return WorldOf(this).scale; }

Vector3 SceneObject::TransformPoint(Vector3 local) const {
    const WorldTransform w = WorldOf(this);
    return w.position + Rotate(Mul(w.scale, local), w.rotation);
}

Vector3 SceneObject::InverseTransformPoint(Vector3 world) const { return InverseApply(WorldOf(this), world); }

void SceneObject::Attach(std::unique_ptr<Behaviour> b) {
    Behaviour* raw = b.get();
    // The owner must be set before the World is told, because RefreshBehaviour reads it and may
    // run OnCreate at once.
    raw->owner_ = this;
    behaviours_.push_back(std::move(b));
    world_->OnBehaviourAttached(raw);
}

void SceneObject::Destroy() { world_->RequestDestroy(this); }

void SceneObject::DontDestroyOnLoad() {
    SceneObject* root = Root();
    if (root != this) Log::Warning("DontDestroyOnLoad on a child keeps its root: " + root->name_);
    root->keepAcrossLoads_ = true;
}

int SceneObject::SceneHandle() const {
    // The root decides for its whole tree, and a root kept across loads answers -1 whatever its
    // scene_ holds.
    const SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->keepAcrossLoads_ ? -1 : o->scene_;
}

}  // namespace engine
