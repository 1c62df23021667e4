// Getting a painted picture ready for a texture: only the box that shows anything and can be on
// screen is kept, premultiplied, with one clear pixel round it where the picture goes on.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/shared/PicturePainter.h"

namespace {

using platform::DrawList;
using platform::ImageRequest;
using platform::Picture;
using platform::PicturePainter;

// A size x size picture, clear but for the opaque square [x0, x1) x [y0, y1) of `colour`.
engine::Image Square(int size, int x0, int y0, int x1, int y1, std::vector<std::uint8_t> colour = {200, 100, 50, 255}) {
    engine::Image img;
    img.width = img.height = size;
    img.rgba.assign(static_cast<size_t>(size * size * 4), 0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 4; ++c) img.rgba[static_cast<size_t>((y * size + x) * 4 + c)] = colour[static_cast<size_t>(c)];
    return img;
}

TEST(DesktopPicturePainter, KeepsTheShowingBoxThatCanBeOnScreen) {
    struct Case {
        const char* what;
        engine::Image image;
        engine::Vector2 shownMin, shownMax;
        int x0, y0, w, h;
        bool opaque;
    };
    const Case cases[] = {
        {"a square in the air keeps one clear pixel round it", Square(8, 3, 2, 5, 4), {0, 0}, {1, 1}, 2, 1, 4, 4, false},
        {"an opaque picture is kept whole", Square(6, 0, 0, 6, 6), {0, 0}, {1, 1}, 0, 0, 6, 6, true},
        {"only the part that can be on screen", Square(8, 0, 0, 8, 8), {0.5f, 0}, {1, 0.5f}, 4, 0, 4, 4, true},
        {"the clear pixel stays inside the part on screen", Square(8, 2, 2, 6, 6), {0.25f, 0.25f}, {0.75f, 0.75f}, 2, 2, 4, 4, true},
        {"nothing showing keeps nothing", Square(4, 0, 0, 0, 0), {0, 0}, {1, 1}, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImageRequest request = ImageRequest::Sprite("any", {1, 1}, 16);
        request.shownMin = c.shownMin;
        request.shownMax = c.shownMax;
        const Picture p = PicturePainter::Prepare(c.image, request);
        EXPECT_EQ(p.width, c.image.width);
        EXPECT_EQ(p.height, c.image.height);
        EXPECT_EQ(p.x0, c.x0);
        EXPECT_EQ(p.y0, c.y0);
        EXPECT_EQ(p.w, c.w);
        EXPECT_EQ(p.h, c.h);
        EXPECT_EQ(p.opaque, c.opaque);
        EXPECT_EQ(p.rgba.size(), static_cast<size_t>(c.w * c.h * 4));
    }
}

// A tile's copies meet edge to edge, so its clear margin is part of the pattern.
TEST(DesktopPicturePainter, ARepeatingTileIsKeptWhole) {
    ImageRequest request = ImageRequest::Sprite("tile", {1, 1}, 16);
    request.repeat = true;
    const Picture p = PicturePainter::Prepare(Square(8, 3, 2, 5, 4), request);
    EXPECT_EQ(p.x0, 0);
    EXPECT_EQ(p.y0, 0);
    EXPECT_EQ(p.w, 8);
    EXPECT_EQ(p.h, 8);
    EXPECT_FALSE(p.opaque);
    ASSERT_EQ(p.rgba.size(), 8u * 8u * 4u);
    EXPECT_EQ(p.rgba[(2 * 8 + 3) * 4 + 3], 255) << "the square stays in its place";
}

TEST(DesktopPicturePainter, PixelsComePremultipliedInTheirPlace) {
    // Half-transparent red at (1, 1) of a 3 x 3 picture: kept whole, red scaled by its alpha.
    const Picture p = PicturePainter::Prepare(Square(3, 1, 1, 2, 2, {255, 0, 0, 128}), ImageRequest::Sprite("any", {1, 1}, 16));
    ASSERT_EQ(p.w, 3);
    const std::uint8_t* centre = &p.rgba[(1 * 3 + 1) * 4];
    EXPECT_EQ(centre[0], 128);
    EXPECT_EQ(centre[1], 0);
    EXPECT_EQ(centre[3], 128);
    EXPECT_EQ(p.rgba[3], 0);  // the corner stays clear
    // A part painted alone keeps its place in the whole picture.
    engine::PaintedPart part;
    part.image = Square(4, 0, 0, 4, 4);
    part.fullWidth = 10;
    part.fullHeight = 8;
    part.x0 = 6;
    part.y0 = 2;
    const Picture placed = PicturePainter::Prepare(part, ImageRequest::Sprite("any", {1, 1}, 16));
    EXPECT_EQ(placed.width, 10);
    EXPECT_EQ(placed.height, 8);
    EXPECT_EQ(placed.x0, 6);
    EXPECT_EQ(placed.y0, 2);
    EXPECT_EQ(placed.w, 4);
    EXPECT_TRUE(placed.opaque);
    // The white every flat shape samples is ready too.
    const Picture white = PicturePainter::Prepare(PicturePainter::White(), ImageRequest::White());
    EXPECT_FALSE(white.Empty());
    EXPECT_TRUE(white.opaque);
}

}  // namespace

namespace {

// Paints every sprite as a 2 x 2 picture whose first pixel's red says which name it is, and
// counts the paints; it stands for the game's painter on the workers.
class CountingPainter final : public engine::SpritePainter {
public:
    mutable std::atomic<int> paints{0};
    engine::PaintedPart PaintSpritePart(const std::string& name, engine::Vector2, float, engine::Vector2, engine::Vector2) const override {
        ++paints;
        engine::PaintedPart part;
        part.image.width = part.image.height = 2;
        part.image.rgba.assign(2 * 2 * 4, 255);
        part.image.rgba[0] = static_cast<std::uint8_t>(std::stoi(name.substr(1)));
        part.fullWidth = part.fullHeight = 2;
        return part;
    }
    std::vector<std::string> SpriteFamily(const std::string& name) const override {
        return name == "s0" ? std::vector<std::string>{"s200"} : std::vector<std::string>{};
    }
    engine::Image PaintText(const std::string&, float, engine::Color, engine::Color, float) const override { return {}; }
};

TEST(DesktopPicturePainter, EachPrefetchedPictureIsPaintedOnceAndTakenAsItsOwn) {
    // Taken at once (most not reached by a worker yet), after the workers had time, and never.
    for (const bool waitFirst : {false, true}) {
        SCOPED_TRACE(waitFirst ? "taken late" : "taken at once");
        CountingPainter counting;
        {
            PicturePainter painter(counting);
            DrawList list;
            const engine::Vector2 corners[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            for (int i = 0; i < 60; ++i) list.AddQuad(ImageRequest::Sprite("s" + std::to_string(i), {1, 1}, 16), corners, engine::Color::White());
            painter.PrefetchAll(list);
            EXPECT_EQ(painter.Pending(), 61u);  // and s0's other look
            if (waitFirst)
                for (int tries = 0; tries < 500 && counting.paints < 61; ++tries) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            for (int i = 59; i >= 0; --i) {
                Picture p = painter.Take(ImageRequest::Sprite("s" + std::to_string(i), {1, 1}, 16));
                ASSERT_EQ(p.rgba.size(), 16u);
                EXPECT_EQ(p.rgba[0], i) << "s" << i;
                // Uploaded pictures handed back, small (freed here) and large (freed on a worker,
                // between the jobs), change nothing for the pictures still to come.
                painter.Discard(std::move(p));
                if (i % 10 == 0) {
                    Picture large;
                    large.rgba.assign(1u << 20, 1);
                    painter.Discard(std::move(large));
                }
            }
            EXPECT_EQ(painter.Pending(), 1u);
            // Not prefetched: painted on the spot, every time it is asked for.
            EXPECT_EQ(painter.Take(ImageRequest::Sprite("s7", {1, 1}, 16)).rgba[0], 7);
        }  // the painter ends with s200 perhaps still queued: it must neither hang nor paint twice
        EXPECT_GE(counting.paints, 61);
        EXPECT_LE(counting.paints, 62);
    }
}

}  // namespace
