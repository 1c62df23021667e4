// UiFontMetrics: advances measured once per character.
#include "app/desktop/UiFontMetrics.h"

#include <string>

#include "art/Font.h"
#include "engine/data/Utf8.h"

namespace desktop {

namespace {

// Gives letter widths and line measures as fractions of the text size, taken from the default font
// and multiplied by the size asked for.
constexpr float kMeasureSize = 256;

}  // namespace

UiFontMetrics::UiFontMetrics() {
    const art::Font& font = art::Font::Default();
    ascent_ = font.AscentFraction();
    line_ = font.LineFraction();
}

float UiFontMetrics::Advance(char32_t codepoint, float size) const {
    auto it = advances_.find(codepoint);
    // A letter 128 wide at 256 is stored as 0.5, and gives 20 at size 40.
    if (it == advances_.end())
        it = advances_.emplace(codepoint, art::Font::Default().Measure(engine::Utf8(codepoint), kMeasureSize) / kMeasureSize).first;
    return it->second * size;
}

}  // namespace desktop
