// TextLayout: rich-text tags into styled characters, then greedy wrapping and alignment.
#include "engine/ui/TextLayout.h"

#include "engine/data/Utf8.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace engine::ui {

namespace {

// Turns tagged text into placed glyphs in three passes: Parse produces a flat list of styled
// characters, Wrap cuts that list into lines, and Layout aligns the lines and emits glyphs. Lines
// are index ranges into the character list, so the list must stay unchanged while they are in use.
// PlainText runs the first pass alone, so it treats tags exactly as the drawn text does. Nothing
// is kept here between calls.
struct StyledChar {
    char32_t cp;
    float size;
    Color color;
    bool bold;
    bool italic;
};

// Decodes one UTF-8 sequence at `i`; a broken byte reads as U+FFFD and moves on by one.
char32_t DecodeUtf8(const std::string& s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
        ++i;
        return c;
    }
    // The lead byte gives the number of continuation bytes, and each of those adds six bits. For
    // E2 82 AC, extra is 2 and cp goes 0x2, 0x82, 0x20AC.
    if ((c & 0xE0) == 0xC0) extra = 1, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0) extra = 2, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0) extra = 3, cp = c & 0x07;
    else {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        // A sequence cut off by the end of the text consumes only its lead byte, so the bytes left
        // over are decoded on their own. A text ending in E2 82 gives two U+FFFD.
        if (i + static_cast<size_t>(k) >= s.size()) {
            ++i;
            return 0xFFFD;
        }
        const auto n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((n & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (n & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

// Matches the exact lower-case name and leaves `out` alone when there is no match.
bool NamedColor(const std::string& name, Color& out) {
    struct Named {
        const char* name;
        Color color;
    };
    static const Named kNames[] = {
        {"white", {1, 1, 1, 1}},        {"black", {0, 0, 0, 1}},          {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},     {"blue", {0, 0, 1, 1}},           {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}},   {"grey", {0.5f, 0.5f, 0.5f, 1}},  {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const Named& n : kNames)
        if (name == n.name) {
            out = n.color;
            return true;
        }
    return false;
}

enum class TagKind { None, Bold, Italic, Size, Color };

struct OpenTag {
    TagKind kind;
    float size;
    Color color;
};

// Reads a tag at s[i] == '<'. On success fills the tag and moves i past '>'.
bool ReadTag(const std::string& s, size_t& i, bool& closing, TagKind& kind, float& size, Color& color) {
    // On failure i keeps its value, which lets the caller show the '<' as a plain character. The
    // other outputs may already have been written by then, so they count only when the result is
    // true.
    const size_t end = s.find('>', i);
    if (end == std::string::npos) return false;
    std::string body = s.substr(i + 1, end - i - 1);
    closing = !body.empty() && body[0] == '/';
    if (closing) body.erase(0, 1);
    std::string name = body, value;
    const size_t eq = body.find('=');
    if (eq != std::string::npos) {
        name = body.substr(0, eq);
        value = body.substr(eq + 1);
        // One pair of matching quotes is dropped, so size="40" reads the same as size=40.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
    }
    // A closing tag takes no value: </color=red> is shown as written.
    if (closing && eq != std::string::npos) return false;
    if (name == "b" && eq == std::string::npos) kind = TagKind::Bold;
    else if (name == "i" && eq == std::string::npos) kind = TagKind::Italic;
    else if (name == "size") {
        kind = TagKind::Size;
        if (!closing) {
            if (value.empty()) return false;
            char* stop = nullptr;
            const float v = std::strtof(value.c_str(), &stop);
            // Rejects a value with no leading number, and the form !(v > 0) turns away NaN along
            // with zero and negatives. The upper limit also stops infinity.
            if (stop == value.c_str() || !(v > 0) || v > 10000) return false;
            // Only "px" may follow the number: 40px is accepted, 40% is not.
            if (*stop != '\0' && std::strcmp(stop, "px") != 0) return false;
            size = v;
        }
    } else if (name == "color") {
        kind = TagKind::Color;
        if (!closing) {
            if (!value.empty() && value[0] == '#') {
                const std::string hex = value.substr(1);
                if (hex.size() != 6 && hex.size() != 8) return false;
                if (!Color::FromHex(hex.c_str(), color)) return false;
            } else if (!NamedColor(value, color)) {
                return false;
            }
        }
    } else {
        return false;
    }
    i = end + 1;
    return true;
}

std::vector<StyledChar> Parse(const std::string& text, const TextStyle& style) {
    std::vector<StyledChar> out;
    // Each character uses up at least one byte, so the byte count is enough room for the whole
    // list.
    out.reserve(text.size());
    std::vector<OpenTag> open;
    float size = style.fontSize;
    Color color = style.color;
    bool bold = false, italic = false;
    // Rebuilds the style from the base by replaying the open tags, outermost first, so the
    // innermost size or colour wins. Replaying is needed because tags may close out of order. In
    // <size=60><size=30>a</size>b, the close removes the 30 and b returns to 60.
    auto restyle = [&] {
        size = style.fontSize;
        color = style.color;
        bold = italic = false;
        for (const OpenTag& t : open) {
            // A tag colour keeps the base alpha as a factor, so fading the whole label fades its
            // coloured parts too: a base alpha of 0.5 and a tag alpha of 0.5 give 0.25.
            if (t.kind == TagKind::Bold) bold = true;
            else if (t.kind == TagKind::Italic) italic = true;
            else if (t.kind == TagKind::Size) size = t.size;
            else if (t.kind == TagKind::Color) color = {t.color.r, t.color.g, t.color.b, t.color.a * style.color.a};
        }
    };
    size_t i = 0;
    while (i < text.size()) {
        if (style.richText && text[i] == '<') {
            size_t j = i;
            bool closing = false;
            TagKind kind = TagKind::None;
            float tagSize = 0;
            Color tagColor;
            if (ReadTag(text, j, closing, kind, tagSize, tagColor)) {
                if (!closing) {
                    open.push_back({kind, tagSize, tagColor});
                    restyle();
                    i = j;
                    continue;
                }
                // A closing tag closes the innermost open one of its kind; a stray one is text.
                for (size_t k = open.size(); k-- > 0;)
                    if (open[k].kind == kind) {
                        open.erase(open.begin() + static_cast<std::ptrdiff_t>(k));
                        restyle();
                        i = j;
                        break;
                    }
                // i equals j only if an open tag was closed above. For a stray closing tag i still
                // stands on the '<', which is decoded below, and the rest of the tag follows as
                // ordinary characters.
                if (i == j) continue;
            }
        }
        const char32_t cp = DecodeUtf8(text, i);
        out.push_back({cp, size, color, bold, italic});
    }
    return out;
}

// Bold letters advance 4% of their size further, for example 2 units at size 50.
float BoldExtra(float size) { return size * 0.04f; }

float AdvanceOf(const StyledChar& c, const FontMetrics& m) {
    return m.Advance(c.cp, c.size) + (c.bold ? BoldExtra(c.size) : 0);
}

struct Line {
    size_t begin = 0, end = 0;  // [begin, end) into the styled characters, trailing spaces dropped
    float width = 0;
};

// Kerning is added only between two characters of the range, so a line's width does not depend on
// what follows it.
float Measure(const std::vector<StyledChar>& chars, size_t begin, size_t end, const FontMetrics& m) {
    float w = 0;
    for (size_t k = begin; k < end; ++k) {
        w += AdvanceOf(chars[k], m);
        if (k + 1 < end) w += m.Kerning(chars[k].cp, chars[k + 1].cp, chars[k].size);
    }
    return w;
}

// Yields at least one line: an empty text gives one empty line, and "a\n" gives two. With advances
// of 10, no kerning and a width of 45, "ab cdef" reaches 50 at the d, so "ab" is pushed with width
// 20 and "cdef" starts again from its c and fits at 40.
std::vector<Line> Wrap(const std::vector<StyledChar>& chars, float maxWidth, bool wrap, const FontMetrics& m) {
    std::vector<Line> lines;
    size_t lineStart = 0;
    const size_t n = chars.size();
    // Trailing spaces are left out of the width, so centred and right-aligned lines are placed by
    // their visible letters.
    auto trimmedEnd = [&](size_t b, size_t e) {
        while (e > b && chars[e - 1].cp == U' ') --e;
        return e;
    };
    auto push = [&](size_t b, size_t e) {
        const size_t te = trimmedEnd(b, e);
        lines.push_back({b, te, Measure(chars, b, te, m)});
    };
    size_t k = 0;
    float width = 0;
    size_t lastBreak = std::string::npos;  // index of the first char after the last space run
    while (k < n) {
        const StyledChar& c = chars[k];
        if (c.cp == U'\n') {
            push(lineStart, k);
            lineStart = k + 1;
            k = lineStart;
            width = 0;
            lastBreak = std::string::npos;
            continue;
        }
        const float adv = AdvanceOf(c, m) + (k > lineStart ? m.Kerning(chars[k - 1].cp, c.cp, c.size) : 0);
        // A space never starts a new line; it may run past the edge and is trimmed by push.
        // Requiring k > lineStart puts at least one character on each wrapped line, so the loop
        // advances even at zero width. The small tolerance absorbs float rounding when the box is
        // just as wide as the text.
        if (wrap && c.cp != U' ' && width + adv > maxWidth + 0.001f && k > lineStart) {
            if (lastBreak != std::string::npos && lastBreak > lineStart) {
                push(lineStart, lastBreak);
                lineStart = lastBreak;
            } else {
                push(lineStart, k);  // a word wider than the line breaks between letters
                lineStart = k;
            }
            // Leading spaces of the new line are not drawn.
            while (lineStart < n && chars[lineStart].cp == U' ') ++lineStart;
            // Steps back to the start of the new line, because characters after the break were
            // measured as part of the old one.
            k = lineStart;
            width = 0;
            lastBreak = std::string::npos;
            continue;
        }
        width += adv;
        // Recorded only at the last space of a run, so the next line begins with a letter and the
        // whole run is trimmed from this one.
        if (c.cp == U' ' && k + 1 < n && chars[k + 1].cp != U' ') lastBreak = k + 1;
        ++k;
    }
    push(lineStart, n);
    return lines;
}

}  // namespace

TextLayoutResult TextLayout::Layout(const std::string& text, const TextStyle& style, Vector2 box, const FontMetrics& metrics) {
    TextLayoutResult result;
    const std::vector<StyledChar> chars = Parse(text, style);
    const std::vector<Line> lines = Wrap(chars, box.x, style.wrap, metrics);
    result.lineCount = static_cast<int>(lines.size());
    const Vector2 align = AnchorFraction(style.alignment);

    // Line metrics: each line as tall as its largest letters (the base size for an empty line).
    std::vector<float> ascents, heights;
    float total = 0;
    for (const Line& line : lines) {
        float size = 0;
        for (size_t k = line.begin; k < line.end; ++k) size = std::max(size, chars[k].size);
        // An empty line has no letters to measure, so it takes the base size and blank lines keep
        // their height.
        if (size <= 0) size = style.fontSize;
        ascents.push_back(metrics.Ascent(size));
        heights.push_back(metrics.LineHeight(size) * style.lineSpacing);
        total += heights.back();
    }
    // The last line's gap below its letters is not part of the text's height.
    if (!lines.empty()) {
        float size = style.fontSize;
        for (size_t k = lines.back().begin; k < lines.back().end; ++k) size = std::max(size, chars[k].size);
        // With letters of size 50, a line height of 60 and a spacing of 1, one line measures 50
        // and two measure 110.
        total -= metrics.LineHeight(size) * style.lineSpacing - size;
    }
    result.height = total;
    // An align.y of 1 puts the text at the top and 0 at the bottom. Text taller than the box gives
    // a negative start when centred: 120 in a box of 100 begins at -10 and overflows equally at
    // both ends.
    float y = (box.y - total) * (1 - align.y);
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        result.lineWidths.push_back(line.width);
        result.width = std::max(result.width, line.width);
        float x = (box.x - line.width) * align.x;
        // The ascent comes from the line's largest letters, so mixed sizes stand on one baseline.
        const float baseline = y + ascents[li];
        for (size_t k = line.begin; k < line.end; ++k) {
            const StyledChar& c = chars[k];
            if (k > line.begin) x += metrics.Kerning(chars[k - 1].cp, c.cp, c.size);
            const float adv = AdvanceOf(c, metrics);
            // Spaces and tabs emit no glyph but still move x on.
            if (c.cp != U' ' && c.cp != U'\t')
                result.glyphs.push_back({c.cp, x, baseline, c.size, adv, c.color, c.bold, c.italic});
            x += adv;
        }
        y += heights[li];
    }
    return result;
}

// Sizes and colours are thrown away, so the default style serves. Line breaks stay, and a broken
// byte comes out as U+FFFD.
std::string TextLayout::PlainText(const std::string& text, bool richText) {
    TextStyle style;
    style.richText = richText;
    std::string out;
    for (const StyledChar& c : Parse(text, style)) {
        engine::AppendUtf8(out, c.cp);
    }
    return out;
}

}  // namespace engine::ui
