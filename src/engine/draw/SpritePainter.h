// What a renderer asks for when it needs a picture: the painter of the game's sprites and text.
//
// The drawing model names sprites ("theme1_bg1", "item_sword") and holds texts; how they look is
// not the renderer's business. The app makes one painter (the game's own lives in src/art) and
// hands it to the platform, which calls it once per distinct picture and caches the result.
// Contract for implementations: pure and deterministic, safe to call from several threads at
// once (renderers paint ahead of need on workers); a name nobody paints gets a visible
// placeholder, a size or resolution that is not positive and finite gives an empty image.
#pragma once

#include <string>
#include <vector>

#include "engine/data/Math.h"
#include "engine/draw/Image.h"

namespace engine {

// A box of a painted picture: `image` holds its pixels from (x0, y0) of a picture of
// fullWidth × fullHeight. The box may be the whole picture.
struct PaintedPart {
    Image image;
    int fullWidth = 0, fullHeight = 0;
    int x0 = 0, y0 = 0;
};

class SpritePainter {
public:
    virtual ~SpritePainter() = default;

    // The sprite `name` at `sizeWorld` world units and `pixelsPerUnit`, or only the part of it
    // between the fractions `partMin` and `partMax` of the picture (0..1, y down) where the
    // painter can paint a part alone (its pixels then the same as the whole picture's); the
    // picture keeps the sprite's aspect but its pixel size may be capped, so a renderer scales it
    // to the sprite's size.
    virtual PaintedPart PaintSpritePart(const std::string& name, Vector2 sizeWorld, float pixelsPerUnit, Vector2 partMin,
                                        Vector2 partMax) const = 0;
    // Other looks the game gives the same sprite as play goes on (a block's held looks), without
    // the name itself; a renderer may paint them ahead of need. Empty for most.
    virtual std::vector<std::string> SpriteFamily(const std::string& name) const = 0;
    // `text` in the game's font at `pixelHeight`, in `color`, with an `outline` band of
    // `outlinePixels` around the letters when that is above 0.
    virtual Image PaintText(const std::string& text, float pixelHeight, Color color, Color outline,
                            float outlinePixels) const = 0;
};

}  // namespace engine
