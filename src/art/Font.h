// The game's text face: a bold TrueType font embedded in the program at build time, rasterised
// with stb_truetype. Default() is built on first use and lives for the whole run; Render and
// Measure may be called from any code that draws text (badges, "x2" multipliers, coin amounts).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "art/Image.h"
#include "engine/data/Math.h"

namespace art {

class Font {
public:
    // The embedded face. Never fails: a face that cannot be read renders nothing and logs nothing.
    static const Font& Default();

    // One line of text, `pixelHeight` from the top of the tallest ascender to the bottom of the
    // lowest descender, coloured `color`, on a transparent image exactly as wide as Measure says
    // (rounded up). Characters the face lacks draw as its missing-glyph box. Empty text gives
    // an empty image.
    Image Render(const std::string& utf8, float pixelHeight, engine::Color color) const;
    // As Render, with an `outlinePixels` wide band of `outline` around every letter — how badge
    // numbers are written. The image grows by the band on each side.
    Image RenderOutlined(const std::string& utf8, float pixelHeight, engine::Color color, engine::Color outline,
                         float outlinePixels) const;
    // The advance width of the line in pixels.
    float Measure(const std::string& utf8, float pixelHeight) const;
    // Of a pixel height: how much lies above the baseline, and the distance between two lines'
    // baselines (ascender to descender plus the face's line gap). Text layout needs both.
    float AscentFraction() const;
    float LineFraction() const;

    bool Loaded() const { return loaded_; }

    Font(const unsigned char* data, unsigned long size);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

private:
    struct Face;
    static std::vector<int> Decode(const std::string& utf8);
    std::unique_ptr<Face> face_;
    bool loaded_ = false;
};

}  // namespace art
