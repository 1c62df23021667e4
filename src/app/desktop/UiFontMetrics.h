// The UI's letter widths from the face the window draws text with (art::Font), so what the layout
// wraps is what the glyphs fill. Advances are read at a fixed large size and scaled (the face is
// unhinted, so widths scale linearly), and kept per character.
#pragma once

#include <unordered_map>

#include "engine/ui/FontMetrics.h"

namespace desktop {

class UiFontMetrics final : public engine::ui::FontMetrics {
public:
    UiFontMetrics();
    float Advance(char32_t codepoint, float size) const override;
    float Ascent(float size) const override { return ascent_ * size; }
    float LineHeight(float size) const override { return line_ * size; }

private:
    float ascent_ = 0.8f;
    float line_ = 1.2f;
    mutable std::unordered_map<char32_t, float> advances_;  // per unit of size
};

}  // namespace desktop
