// The embedded face: badge texts render legibly sized, measure consistently and survive bad text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "art/Font.h"

namespace {

// The bounds start inside out, so the first counted pixel sets all four of them. If no pixel
// counts, maxY - minY + 1 is far below zero and a height check on it fails.
struct Ink {
    int pixels = 0, minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    int dark = 0, light = 0;
};

Ink InkOf(const art::Image& img) {
    Ink ink;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const std::uint8_t* p = img.Pixel(x, y);
            // Pixels less than half opaque are skipped, so the soft rim of a glyph does not
            // stretch the box.
            if (p[3] < 128) continue;
            ++ink.pixels;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y);
            ink.maxY = std::max(ink.maxY, y);
            // The sum runs to 765: light needs an average above 200 a channel, dark one below 50.
            // Shades between count only in pixels.
            const int sum = p[0] + p[1] + p[2];
            if (sum > 600) ++ink.light;
            else if (sum < 150) ++ink.dark;
        }
    return ink;
}

TEST(ArtFontTest, BadgeTextsRenderInkOfTheirSize) {
    const art::Font& font = art::Font::Default();
    ASSERT_TRUE(font.Loaded());
    for (const char* text : {"x2", "x0.5", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "128"}) {
        SCOPED_TRACE(text);
        const art::Image img = font.Render(text, 36, {1, 1, 1, 1});
        ASSERT_FALSE(img.Empty());
        EXPECT_EQ(img.height, 36);
        EXPECT_EQ(img.width, static_cast<int>(std::ceil(font.Measure(text, 36))));
        const Ink ink = InkOf(img);
        EXPECT_GT(ink.pixels, 25);
        // Digits stand at least half the line tall, which is what keeps a badge readable.
        EXPECT_GE(ink.maxY - ink.minY + 1, 18);
    }
}

TEST(ArtFontTest, MeasureGrowsWithTextAndSize) {
    const art::Font& font = art::Font::Default();
    EXPECT_GT(font.Measure("x0.5", 30), font.Measure("x2", 30));
    // Width scales with size, so twice the size gives twice the width, give or take a pixel.
    EXPECT_NEAR(font.Measure("88", 40), 2 * font.Measure("88", 20), 1.0);
    EXPECT_EQ(font.Measure("", 30), 0);
    EXPECT_EQ(font.Measure("12", 0), 0);
}

TEST(ArtFontTest, OutlinedTextHasWhiteLettersInADarkBand) {
    const art::Image plain = art::Font::Default().Render("x2", 40, {1, 1, 1, 1});
    const art::Image outlined = art::Font::Default().RenderOutlined("x2", 40, {1, 1, 1, 1}, {0, 0, 0, 1}, 3);
    // A band of 3 pixels on both sides adds 2 * 3 = 6 to each dimension.
    EXPECT_GE(outlined.width, plain.width + 6);
    EXPECT_GE(outlined.height, plain.height + 6);
    const Ink ink = InkOf(outlined);
    EXPECT_GT(ink.light, 40);
    EXPECT_GT(ink.dark, 40);
}

TEST(ArtFontTest, EmptyAndBrokenTextNeverCrash) {
    const art::Font& font = art::Font::Default();
    EXPECT_TRUE(font.Render("", 30, {1, 1, 1, 1}).Empty());
    EXPECT_TRUE(font.Render("12", -4, {1, 1, 1, 1}).Empty());
    // Bytes that are never valid UTF-8, a three-byte sequence cut after two, a lone lead byte, and
    // a zero byte that the explicit length 3 keeps inside the string.
    for (const std::string& text : {std::string("\xff\xfe"), std::string("9\xe2\x82"), std::string("\xc3"), std::string("a\0b", 3)}) {
        const art::Image img = font.Render(text, 24, {1, 1, 1, 1});
        EXPECT_FALSE(img.Empty());
        EXPECT_EQ(img.rgba.size(), static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4);
    }
}

}  // namespace
