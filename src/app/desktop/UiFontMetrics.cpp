// UiFontMetrics: advances measured once per character.
#include "app/desktop/UiFontMetrics.h"

#include <string>

#include "art/Font.h"

namespace desktop {

namespace {

constexpr float kMeasureSize = 256;

std::string Utf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) out += static_cast<char>(cp);
    else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

}  // namespace

UiFontMetrics::UiFontMetrics() {
    const art::Font& font = art::Font::Default();
    ascent_ = font.AscentFraction();
    line_ = font.LineFraction();
}

float UiFontMetrics::Advance(char32_t codepoint, float size) const {
    auto it = advances_.find(codepoint);
    if (it == advances_.end())
        it = advances_.emplace(codepoint, art::Font::Default().Measure(Utf8(codepoint), kMeasureSize) / kMeasureSize).first;
    return it->second * size;
}

}  // namespace desktop
