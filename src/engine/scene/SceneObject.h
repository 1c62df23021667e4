// A node of a scene: name, tag, own active flag, parent and ordered children, a transform and the
// behaviours attached to it. Owned by the World; reach other objects through Ref<SceneObject>.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

class Behaviour;
class World;

class SceneObject final : public Object {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    World& GetWorld() const { return *world_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    // Own flag and the effective one (own flag of this object and every ancestor).
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Runs the became-active / became-inactive moments of the behaviours affected, at once.
    void SetActive(bool active);

    // Hierarchy.
    SceneObject* Parent() const { return parent_; }
    SceneObject* Root();
    const std::vector<SceneObject*>& Children() const { return children_; }
    SceneObject* Child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    size_t ChildCount() const { return children_.size(); }
    SceneObject* FindChild(const std::string& name) const;
    // Re-parents as the last child; with worldPositionStays the world position, rotation and scale
    // are kept, otherwise the local values are.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    bool IsDescendantOf(const SceneObject* other) const;
    // Place among the parent's children (draw and hit order of UI: later is on top). A root is
    // always index 0 and ignores the setters; an index past the end means last.
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Transform. Rotation is about z in degrees; z of positions is carried through unchanged.
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vector3 LossyScale() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Behaviours. AddBehaviour runs the created moment at once when the object is active in the
    // hierarchy and not being built from a template; otherwise when it first becomes so.
    template <class T, class... Args>
    T* AddBehaviour(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetBehaviour() const {
        for (const auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetBehaviourInChildren(bool includeInactive = false) const;
    template <class T>
    void GetBehavioursInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours_; }

    // Marks the object (and its subtree) for destruction at the end of the frame.
    void Destroy();
    bool IsDestroyRequested() const { return destroyRequested_; }

    // Keep this root object when another scene is loaded.
    void DontDestroyOnLoad();
    bool KeptAcrossLoads() const { return keepAcrossLoads_; }

    // Name of the scene this object belongs to (its root's).
    int SceneHandle() const;

private:
    friend class World;
    void Attach(std::unique_ptr<Behaviour> b);
    void DetachChild(SceneObject* child);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    bool keepAcrossLoads_ = false;
    int scene_ = 0;  // meaningful on roots only
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    Vector3 localPosition_;
    float localRotation_ = 0;
    Vector3 localScale_{1, 1, 1};
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

template <class T>
T* SceneObject::GetBehaviourInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetBehaviour<T>()) return t;
    for (SceneObject* c : children_) {
        if (!includeInactive && !c->ActiveSelf()) continue;
        if (T* t = c->GetBehaviourInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
void SceneObject::GetBehavioursInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& b : behaviours_)
        if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
    for (SceneObject* c : children_) {
        if (!includeInactive && !c->ActiveSelf()) continue;
        c->GetBehavioursInChildren<T>(out, includeInactive);
    }
}

}  // namespace engine
