// The screens' controls: every listed name is painted at its native size, and what a nine-slice
// stretches holds nothing that would smear.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "art/PaintSprite.h"
#include "art/UiPainter.h"

namespace {

const art::UiPainter::Entry* Find(const std::string& name) {
    for (const art::UiPainter::Entry& e : art::UiPainter::Entries())
        if (e.name == name) return &e;
    return nullptr;
}

TEST(UiArtTest, EveryControlIsPaintedAtItsNativeSize) {
    ASSERT_EQ(art::UiPainter::Entries().size(), 66u);
    for (const art::UiPainter::Entry& e : art::UiPainter::Entries()) {
        SCOPED_TRACE(e.name);
        EXPECT_TRUE(art::PaintsSprite(e.name));
        // World size is native / 100, so 100 pixels a unit gives the native size in pixels.
        const art::Image img = art::PaintSprite(e.name, e.nativeSize * 0.01f, 100);
        EXPECT_EQ(img.width, static_cast<int>(e.nativeSize.x));
        EXPECT_EQ(img.height, static_cast<int>(e.nativeSize.y));
        // Something shows (the sky's glitter tile is a few sparkles on nothing), and the picture's
        // own corner is clear (rounded, not a box).
        int shown = 0;
        for (size_t i = 3; i < img.rgba.size(); i += 4) shown += img.rgba[i] > 0;
        EXPECT_GT(shown, img.width * img.height / (e.name == "ui/sparkles" ? 40 : 8));
        EXPECT_EQ(img.Pixel(0, 0)[3], 0);
    }
    for (const char* name : {"ui/panel", "ui/button_green_large_pressed", "ui/close", "ui/hand", "ui/focus_ring"})
        EXPECT_NE(Find(name), nullptr) << name;
    EXPECT_TRUE(art::UiPainter::Paint("button_purple_large", {5.6f, 1.76f}, 100).Empty());
}

TEST(UiArtTest, ASlicedControlsStretchedMiddleIsTheSameAllAcross) {
    for (const art::UiPainter::Entry& e : art::UiPainter::Entries()) {
        const float left = e.border[0], right = e.border[2];
        if (left == 0 && right == 0) continue;
        SCOPED_TRACE(e.name);
        const art::Image img = art::PaintSprite(e.name, e.nativeSize * 0.01f, 100);
        const int x0 = static_cast<int>(left), x1 = img.width - static_cast<int>(right) - 1;
        ASSERT_LT(x0, x1) << "the borders leave a middle";
        ASSERT_LE(e.border[1] + e.border[3], e.nativeSize.y);
        // Every column of the middle is the same, so widening it repeats the picture, not a detail.
        int differing = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = x0; x <= x1; ++x)
                for (int c = 0; c < 4; ++c) differing += std::abs(img.Pixel(x, y)[c] - img.Pixel(x0, y)[c]) > 2;
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
