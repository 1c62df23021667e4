// A sprite: a named, shared, immutable picture asset. Renderers and game code hold it through
// SpritePtr, and "is this the same sprite?" is a pointer comparison, so each distinct picture must
// be made once (by a catalogue or the resources) and handed around, never rebuilt per use.
#pragma once

#include <memory>
#include <string>

#include "engine/data/Math.h"

namespace engine {

class Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;

class Sprite {
public:
    // `size` in world units; `pivot` in 0..1 of the size, the point placed at the object's
    // position; `texture` a resource path of an image and `shape` the name of a procedural
    // shape the renderer draws (either may be empty: a plain rectangle is drawn).
    Sprite(std::string name, Vector2 size, Vector2 pivot = {0.5f, 0.5f}, std::string texture = {},
           std::string shape = {});
    static SpritePtr Create(std::string name, Vector2 size, Vector2 pivot = {0.5f, 0.5f}, std::string texture = {},
                            std::string shape = {});

    const std::string& Name() const { return name_; }
    Vector2 Size() const { return size_; }
    Vector2 Pivot() const { return pivot_; }
    const std::string& Texture() const { return texture_; }
    const std::string& Shape() const { return shape_; }

private:
    std::string name_;
    Vector2 size_;
    Vector2 pivot_;
    std::string texture_;
    std::string shape_;
};

}  // namespace engine
