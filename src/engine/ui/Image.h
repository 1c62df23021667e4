// A picture in a rect: a sprite (or a flat colour without one), simple or nine-sliced.
//
// Simple stretches the sprite over the rect (keeping its proportions inside the rect when
// `preserveAspect`). Sliced keeps the four corners at their size and stretches the edges and the
// middle, so one rounded-panel sprite makes panels of every size: `border` (left, bottom, right,
// top) is the corner size in canvas units at native size, and the part of the sprite each border
// covers is border / native size. Native size is the sprite's world size × kUnitsPerWorldUnit.
//
// A Simple image can also repeat its sprite as a tile, like a material's texture scale and offset:
// `textureTiling` tiles across the rect's width and height, shifted by `textureOffset` tiles and
// wrapping round (a growing x moves the pattern left, a growing y moves it down). The sprite's
// picture must tile without a seam. Tiling {1, 1} with no offset draws the sprite once, as before.
#pragma once

#include "engine/draw/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

struct Border {
    float left = 0, bottom = 0, right = 0, top = 0;
};

class Image final : public Graphic {
public:
    static constexpr float kUnitsPerWorldUnit = 100;
    enum class Type { Simple, Sliced };

    SpritePtr sprite;
    Type type = Type::Simple;
    Border border;
    // Sliced: scales the drawn corners (a smaller panel with the same sprite wants smaller corners).
    float borderScale = 1;
    bool preserveAspect = false;
    Vector2 textureTiling{1, 1};
    Vector2 textureOffset{0, 0};

    void SetSprite(SpritePtr s) { sprite = std::move(s); }
    // Sliced with these corners.
    void SetSliced(Border b, float scale = 1) {
        type = Type::Sliced;
        border = b;
        borderScale = scale;
    }
    // The sprite's own size in canvas units ({0, 0} without a sprite).
    Vector2 NativeSize() const;
    // Sizes the element's RectTransform to the native size (its sizeDelta, anchors untouched).
    void SetNativeSize();

    // Whether the sprite is drawn as a repeating tile (Simple, with a tiling or an offset).
    bool Repeats() const;
    // The tile coordinates the rect spans, left to right and top to bottom (v = 0 at the tile's
    // top row), beyond 0..1 where it repeats: the offset is taken modulo one tile, so the numbers
    // stay small however long a background has scrolled.
    UiRect RepeatedUv() const;
};

}  // namespace engine::ui
