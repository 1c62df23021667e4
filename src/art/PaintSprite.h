// The art library's sprite entry point: turns a sprite name the game uses into a picture.
//
// Called by the desktop renderer once per distinct sprite (it caches the texture); pure and
// deterministic, safe to call from any thread. `sizeWorld` is the sprite's size in world units
// and `pixelsPerUnit` the resolution wanted. The image keeps the sprite's aspect; its longest side
// is capped at kMaxSide pixels (big backdrops) and its shortest raised to kMinSide (tiny particles),
// so the renderer must scale the texture to the sprite's size rather than assume size × ppu.
// Names nobody paints get a loud placeholder; a size or resolution that is not positive and
// finite gives an empty image.
#pragma once

#include <string>
#include <vector>

#include "art/Image.h"
#include "engine/Math.h"

namespace art {

constexpr int kMaxSide = 2048;
constexpr int kMinSide = 16;

Image PaintSprite(const std::string& spriteName, engine::Vector2 sizeWorld, float pixelsPerUnit);

// Whether PaintSprite has a real picture for the name (not the placeholder).
bool PaintsSprite(const std::string& spriteName);

// Every name PaintSprite paints, with the size the game gives it, for previews and checks.
struct SpriteEntry {
    std::string name;
    engine::Vector2 size;
};
std::vector<SpriteEntry> KnownSprites();

}  // namespace art
