// Text layout with the fixed headless metrics (every letter 0.6 of the size wide, lines 1.2 apart):
// wrapping, alignment, line spacing and the rich-text tags.
#include <gtest/gtest.h>

#include "engine/ui/FontMetrics.h"
#include "engine/ui/TextLayout.h"

namespace ui_test {
namespace {

using engine::ui::FixedFontMetrics;
using engine::ui::TextAnchor;
using engine::ui::TextLayout;
using engine::ui::TextLayoutResult;
using engine::ui::TextStyle;

// Lays out short strings with fixed metrics, so that every expected position can be worked out by
// hand. `Lay` fixes the size at 10 and hands back the placed glyphs, and `Line` picks one line's
// letters out of them by baseline. At that size the first baseline is 8 below the block's top and
// each further one is 12 lower. Baselines grow downwards here, unlike the y of the UI rects. Tests
// of tags call the layout directly or ask for its plain text.
TextLayoutResult Lay(const std::string& text, engine::Vector2 box, TextAnchor a = TextAnchor::UpperLeft, bool wrap = true,
                     float spacing = 1) {
    TextStyle s;
    s.fontSize = 10;  // letters 6 wide
    s.alignment = a;
    s.wrap = wrap;
    s.lineSpacing = spacing;
    return TextLayout::Layout(text, s, box, FixedFontMetrics::Instance());
}

// Compares baselines exactly, which works because these sizes give whole numbers. Spaces leave no
// glyph, so "Hold and" comes back as "Holdand". The cast to char suits ASCII text only.
std::string Line(const TextLayoutResult& r, float baseline) {
    std::string s;
    for (const auto& g : r.glyphs)
        if (g.baseline == baseline) s += static_cast<char>(g.codepoint);
    return s;
}

TEST(TextLayoutTest, WrapsAtSpacesAndBreaksLongWords) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Hold and drag hero", 60, {"Holdand", "draghero"}},  // "Hold and" 48 wide; "+ drag" would be 78
        {"Hold and drag hero", 1000, {"Holdanddraghero"}},
        {"abcdefghijklmnop", 60, {"abcdefghij", "klmnop"}},  // a word wider than the line
        {"one\ntwo", 1000, {"one", "two"}},
        {"a  b", 1000, {"ab"}},  // two spaces are two spaces wide
    };
    for (const Case& c : cases) {
        const TextLayoutResult r = Lay(c.text, {c.width, 100});
        // The count is asserted first, so a wrong number of lines ends the test before the lines
        // are compared.
        ASSERT_EQ(r.lineCount, static_cast<int>(c.lines.size())) << c.text;
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(Line(r, 8 + 12.0f * static_cast<float>(i)), c.lines[i]) << c.text << " line " << i;
    }
    const TextLayoutResult spaced = Lay("a  b", {1000, 100});
    // Glyph 1 is the `b`, as spaces have no glyph; they still take up room: 6 for the `a` and 12
    // for two spaces.
    EXPECT_FLOAT_EQ(spaced.glyphs[1].x, 18);
    // Without wrapping the line runs on past the box.
    EXPECT_EQ(Lay("Hold and drag hero", {60, 100}, TextAnchor::UpperLeft, false).lineCount, 1);
}

// Each line is aligned by its own width and the block as a whole by its height. Centred, the lines
// start at (60 - 48) / 2 = 6 and (60 - 54) / 2 = 3; in the middle, the block's top is at (100 -
// 22) / 2 = 39.
TEST(TextLayoutTest, AlignsEachLineAndTheBlock) {
    struct Case {
        TextAnchor anchor;
        float firstX, secondX, firstBaseline;
    };
    // Lines "Hold and" (48) and "drag hero" (54) in a 60 × 100 box; the block is 12 + 10 = 22 tall.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0, 8},
        {TextAnchor::UpperCenter, 6, 3, 8},
        {TextAnchor::MiddleRight, 12, 6, 39 + 8},
        {TextAnchor::LowerCenter, 6, 3, 78 + 8},
    };
    for (const Case& c : cases) {
        const TextLayoutResult r = Lay("Hold and drag hero", {60, 100}, c.anchor);
        ASSERT_EQ(r.lineCount, 2);
        EXPECT_FLOAT_EQ(r.glyphs.front().x, c.firstX) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(r.glyphs.front().baseline, c.firstBaseline) << static_cast<int>(c.anchor);
        const float secondBaseline = r.glyphs.front().baseline + 12;
        const auto second = std::find_if(r.glyphs.begin(), r.glyphs.end(), [&](const auto& g) { return g.baseline == secondBaseline; });
        ASSERT_NE(second, r.glyphs.end());
        EXPECT_FLOAT_EQ(second->x, c.secondX) << static_cast<int>(c.anchor);
    }
    // Spacing multiplies the step between lines, 12 × 1.5 = 18, and leaves the first baseline at
    // 8.
    EXPECT_FLOAT_EQ(Lay("a\nb", {60, 100}, TextAnchor::UpperLeft, true, 1.5f).glyphs[1].baseline, 8 + 18);
    EXPECT_FLOAT_EQ(Lay("a\nb", {60, 100}).height, 22);
}

TEST(TextLayoutTest, RichTagsStyleTheirSpanAndBadTagsShowAsWritten) {
    TextStyle s;
    s.fontSize = 10;
    s.color = engine::Color::White();
    const auto r = TextLayout::Layout("x<color=#FF0000>r<b>B</b></color><size=20>S</size>y", s, {1000, 100},
                                      FixedFontMetrics::Instance());
    // Five letters remain, x, r, B, S and y; valid tags yield no glyphs.
    ASSERT_EQ(r.glyphs.size(), 5u);
    EXPECT_EQ(r.glyphs[0].color, engine::Color::White());
    EXPECT_EQ(r.glyphs[1].color, (engine::Color{1, 0, 0, 1}));
    EXPECT_TRUE(r.glyphs[2].bold);
    EXPECT_EQ(r.glyphs[2].color, (engine::Color{1, 0, 0, 1})) << "nested: still red";
    EXPECT_FALSE(r.glyphs[3].bold);
    EXPECT_FLOAT_EQ(r.glyphs[3].size, 20);
    EXPECT_FLOAT_EQ(r.glyphs[4].size, 10);
    EXPECT_EQ(r.glyphs[4].color, engine::Color::White());
    EXPECT_FLOAT_EQ(r.glyphs[3].baseline, 16) << "the line is as tall as its largest letters";

    // An unknown colour, a closing tag with nothing open and a negative size stay in the text,
    // while the valid italic pair after them is still removed.
    EXPECT_EQ(TextLayout::PlainText("<color=zz>a</b><size=-3>b<i>c</i>"), "<color=zz>a</b><size=-3>bc");
    // With false, tags are not read at all, so even valid ones stay.
    EXPECT_EQ(TextLayout::PlainText("<b>1.500</b>", false), "<b>1.500</b>");
    EXPECT_EQ(TextLayout::PlainText("AD(0/3) <color=yellow>+100</color>"), "AD(0/3) +100");
    EXPECT_EQ(TextLayout::PlainText("caf\xC3\xA9 \xFF!"), "caf\xC3\xA9 \xEF\xBF\xBD!") << "a broken byte reads as U+FFFD";
}

}  // namespace
}  // namespace ui_test
