// The game's painter as the engine's drawing model asks for it: sprites by name (PaintSprite)
// and text in the embedded font. The app makes one and hands it to the platform's renderer.
// Stateless beyond the font, which is built once for the run; safe from any thread.
#pragma once

#include "engine/draw/SpritePainter.h"

namespace art {

class GamePainter final : public engine::SpritePainter {
public:
    engine::PaintedPart PaintSpritePart(const std::string& name, engine::Vector2 sizeWorld, float pixelsPerUnit,
                                        engine::Vector2 partMin, engine::Vector2 partMax) const override;
    std::vector<std::string> SpriteFamily(const std::string& name) const override;
    engine::Image PaintText(const std::string& text, float pixelHeight, engine::Color color, engine::Color outline,
                            float outlinePixels) const override;
};

}  // namespace art
