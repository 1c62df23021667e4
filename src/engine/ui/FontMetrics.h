// How wide letters are: the one thing text layout needs from a font.
//
// The engine knows no font file. The app hands the UI a metrics object made from the face it
// draws with (UiSystem::SetFontMetrics); without one, FixedFontMetrics serves, so headless layout
// is deterministic and needs no font. A font size is the height from the top of the tallest
// ascender to the bottom of the lowest descender, as the desktop renderer rasterises it. All
// values are in the caller's units at that size (canvas units for the UI).
#pragma once

namespace engine::ui {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual float Advance(char32_t codepoint, float size) const = 0;
    virtual float Kerning(char32_t /*left*/, char32_t /*right*/, float /*size*/) const { return 0; }
    // Baseline to the top of the tallest ascender.
    virtual float Ascent(float size) const = 0;
    // Distance between the baselines of two lines at line spacing 1.
    virtual float LineHeight(float size) const = 0;
};

// Every character as wide as 0.6 of the size; ascent 0.8 of it, lines 1.2 of it apart.
class FixedFontMetrics final : public FontMetrics {
public:
    float Advance(char32_t, float size) const override { return 0.6f * size; }
    float Ascent(float size) const override { return 0.8f * size; }
    float LineHeight(float size) const override { return 1.2f * size; }

    static const FixedFontMetrics& Instance() {
        static const FixedFontMetrics metrics;
        return metrics;
    }
};

}  // namespace engine::ui
