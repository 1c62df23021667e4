// A template (prefab): a named recipe that builds a subtree of scene objects with their behaviours
// and field values, the way an editor would have authored them. Instantiating a template runs the
// recipe on a fresh root and only then brings the new behaviours to life, so every field a recipe
// writes is in place before the created moment runs.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/data/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class SceneObject;

class Template final : public Object {
public:
    using Builder = std::function<void(SceneObject& root)>;

    Template(std::string name, Builder build, Vector3 position = {}, float rotation = 0, bool active = true)
        : name_(std::move(name)), build_(std::move(build)), position_(position), rotation_(rotation), active_(active) {}

    const std::string& Name() const { return name_; }
    Vector3 Position() const { return position_; }
    float Rotation() const { return rotation_; }
    bool Active() const { return active_; }
    void Build(SceneObject& root) const {
        if (build_) build_(root);
    }

private:
    std::string name_;
    Builder build_;
    Vector3 position_;
    float rotation_;
    bool active_;
};

using TemplatePtr = std::shared_ptr<const Template>;

inline TemplatePtr MakeTemplate(std::string name, Template::Builder build, Vector3 position = {}, float rotation = 0,
                                bool active = true) {
    return std::make_shared<const Template>(std::move(name), std::move(build), position, rotation, active);
}

}  // namespace engine
