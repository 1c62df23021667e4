// Sprite construction.
#include "engine/draw/Sprite.h"

#include <utility>

namespace engine {

// Builds sprites by moving the by-value strings into the members; Create allocates a new shared
// sprite on each call, so equal arguments still give different pointers.
Sprite::Sprite(std::string name, Vector2 size, Vector2 pivot, std::string texture, std::string shape)
    : name_(std::move(name)), size_(size), pivot_(pivot), texture_(std::move(texture)), shape_(std::move(shape)) {}

SpritePtr Sprite::Create(std::string name, Vector2 size, Vector2 pivot, std::string texture, std::string shape) {
    return std::make_shared<const Sprite>(std::move(name), size, pivot, std::move(texture), std::move(shape));
}

}  // namespace engine
