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
#include "engine/data/Math.h"
#include "engine/draw/SpritePainter.h"

namespace art {

constexpr int kMaxSide = 2048;
constexpr int kMinSide = 16;

Image PaintSprite(const std::string& spriteName, engine::Vector2 sizeWorld, float pixelsPerUnit);

// A box of a painted picture (engine/draw/SpritePainter.h).
using PaintedPart = engine::PaintedPart;
// PaintSprite for only the part between the fractions `partMin` and `partMax` of the picture
// (0..1, y down): the backdrops paint just that box (its pixels the same as the whole picture's),
// other sprites are small and come whole.
PaintedPart PaintSpritePart(const std::string& spriteName, engine::Vector2 sizeWorld, float pixelsPerUnit, engine::Vector2 partMin,
                            engine::Vector2 partMax);

// Whether PaintSprite has a real picture for the name (not the placeholder).
bool PaintsSprite(const std::string& spriteName);

// The other looks the game gives the same sprite as play goes on (a block's gold top, its held
// looks), without the name itself; empty for most. A renderer may paint them ahead of need.
std::vector<std::string> SpriteFamily(const std::string& spriteName);

// Every name PaintSprite paints, with the size the game gives it, for previews and checks.
struct SpriteEntry {
    std::string name;
    engine::Vector2 size;
};
std::vector<SpriteEntry> KnownSprites();

}  // namespace art
