// Paints the white particle shapes the effects tint with their own colour ("particle_soft",
// "particle_spark", "particle_star", "particle_glint" in a dark outline) and the power badge backdrops ("badge" white for tinting,
// "badge_hero" blue, "badge_enemy" red, "badge_item" amber). Called by PaintSprite.
#pragma once

#include <string>

#include "art/Canvas.h"
#include "art/Image.h"

namespace art {

class EffectPainter {
public:
    // `kind` is "soft", "spark", "star" or "glint"; anything else returns an empty image.
    static Image Particle(const std::string& kind, engine::Vector2 sizeWorld, float pixelsPerUnit);
    // `owner` is "" (white), "hero", "enemy" or "item"; anything else returns an empty image.
    static Image Badge(const std::string& owner, engine::Vector2 sizeWorld, float pixelsPerUnit);
    // The stand-in for a name nobody painted: a loud magenta and black check in a frame.
    static Image Placeholder(engine::Vector2 sizeWorld, float pixelsPerUnit);
};

}  // namespace art
