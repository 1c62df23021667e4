// Turns a text with rich-text tags into placed glyphs: words wrapped to a width, lines aligned.
//
// Tags (richText on): <b>…</b>, <i>…</i>, <size=N>…</size> (N in the text's units),
// <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name> (white, black, red, green, blue, yellow,
// orange, grey) …</color>. Tags nest; a closing tag closes the innermost open tag of its kind.
// Anything that is not a well-formed known tag is shown as written. '\n' starts a new line.
// Wrapping is greedy at spaces; a word longer than the line breaks between letters; the
// spaces at a break are not drawn. Pure: headless tests and benchmarks call it directly.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/FontMetrics.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

struct TextStyle {
    float fontSize = 48;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;  // × the font's line height
    bool richText = true;
};

struct PlacedGlyph {
    char32_t codepoint = 0;
    float x = 0;         // left edge of the advance, from the rect's left
    float baseline = 0;  // from the rect's top, downward positive
    float size = 0;
    float advance = 0;
    Color color;
    bool bold = false;
    bool italic = false;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;  // spaces are left out
    int lineCount = 0;
    std::vector<float> lineWidths;
    float width = 0;   // the widest line
    float height = 0;  // from the top of the first line to the bottom of the last
};

class TextLayout {
public:
    // Lays `text` out in a box of `box` size (width wraps, height aligns vertically).
    static TextLayoutResult Layout(const std::string& text, const TextStyle& style, Vector2 box, const FontMetrics& metrics);
    // The text's characters with the tags taken out (what a reader sees), for tests and tools.
    static std::string PlainText(const std::string& text, bool richText = true);
};

}  // namespace engine::ui
