// The game's painter handed to the platform: the art library's entry points behind the engine's interface.
#include "art/GamePainter.h"

#include "art/Font.h"
#include "art/PaintSprite.h"

namespace art {

// Forwards the engine's painting calls to the art library's free functions and the shared default
// font, keeping no state of its own; the art:: prefix is needed because the methods share the
// functions' names and would otherwise hide them.
engine::PaintedPart GamePainter::PaintSpritePart(const std::string& name, engine::Vector2 sizeWorld, float pixelsPerUnit,
                                                 engine::Vector2 partMin, engine::Vector2 partMax) const {
    return art::PaintSpritePart(name, sizeWorld, pixelsPerUnit, partMin, partMax);
}

std::vector<std::string> GamePainter::SpriteFamily(const std::string& name) const { return art::SpriteFamily(name); }

engine::Image GamePainter::PaintText(const std::string& text, float pixelHeight, engine::Color color, engine::Color outline,
                                     float outlinePixels) const {
    // A zero or negative width takes the plain path, which adds no padding.
    if (outlinePixels > 0) return Font::Default().RenderOutlined(text, pixelHeight, color, outline, outlinePixels);
    return Font::Default().Render(text, pixelHeight, color);
}

}  // namespace art
