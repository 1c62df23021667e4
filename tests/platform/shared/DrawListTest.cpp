// Triangle runs: shapes that share a picture join one draw call, polygons fill exactly their area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/shared/DrawList.h"

namespace {

using engine::Vector2;
using platform::DrawList;
using platform::ImageRequest;

// Checks a DrawList by reading back its vertices and runs: the triangle areas are summed and
// compared with the area known for the shape, and vertex counts show which shapes were joined or
// skipped. Colours are read straight from the vertices, as bytes already multiplied by alpha.
float TriangleArea(const platform::DrawVertex& a, const platform::DrawVertex& b, const platform::DrawVertex& c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
}

// The areas are unsigned, so triangles that overlap or spill outside the shape make the sum too
// large instead of cancelling out.
float FilledArea(const DrawList& list) {
    float area = 0;
    const auto& v = list.Vertices();
    for (size_t i = 0; i + 2 < v.size(); i += 3) area += TriangleArea(v[i], v[i + 1], v[i + 2]);
    return area;
}

TEST(DesktopDrawList, ShapesSharingAPictureJoinOneRun) {
    DrawList list;
    const Vector2 quad[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const ImageRequest stone = ImageRequest::Sprite("theme1_block_normal", {1, 1.5f}, 112);
    list.AddQuad(stone, quad, engine::Color::White());
    list.AddQuad(stone, quad, engine::Color::White());
    list.AddPolygon({{0, 0}, {1, 0}, {0, 1}}, {1, 0, 0, 1});
    list.AddFan({0, 0}, {{1, 0}, {0, 1}, {-1, 0}}, {0, 1, 0, 1});  // flat shapes share the white picture
    list.AddQuad(stone, quad, engine::Color::White());
    list.AddQuad(ImageRequest::Sprite("theme1_block_normal", {1, 1.5f}, 128), quad, engine::Color::White());
    // Only neighbours join: the third stone quad starts a run of its own, since moving it into the
    // first would draw it beneath the flat shapes.
    ASSERT_EQ(list.Runs().size(), 4u);
    EXPECT_EQ(list.Runs()[0].vertexCount, 12u);
    EXPECT_EQ(list.Runs()[1].image.kind, ImageRequest::Kind::White);
    // The polygon is one triangle. The fan's three rim points give three more, so its last point
    // is joined back to its first.
    EXPECT_EQ(list.Runs()[1].vertexCount, 3u + 9u);
    EXPECT_EQ(list.Runs()[2].firstVertex, 24u);
    EXPECT_NE(list.Runs()[2].image.Key(), list.Runs()[3].image.Key());  // another density is another texture
}

TEST(DesktopDrawList, ConcavePolygonsFillTheirOwnAreaAndNothingElse) {
    struct Case {
        const char* name;
        std::vector<Vector2> points;
        float area;
    };
    // The expected areas are a simple outline less its dents: the L is 4 - 1, the arrow 2 - 0.5,
    // the comb 6 less two notches of 0.5 each. The clockwise L shows that the winding must not
    // matter.
    const Case cases[] = {
        {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 4},
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3},
        {"L shape, clockwise", {{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}}, 3},
        {"arrow", {{0, 0}, {2, 1}, {0, 2}, {0.5f, 1}}, 1.5f},
        {"comb", {{0, 0}, {3, 0}, {3, 2}, {2.5f, 2}, {2.5f, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0.5f, 1}, {0.5f, 2}, {0, 2}},
         6 - 0.5f - 0.5f},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.AddPolygon(c.points, engine::Color::White());
        // A simple polygon of n corners splits into n - 2 triangles, so the comb's 12 corners give
        // 10.
        EXPECT_EQ(list.TriangleCount(), c.points.size() - 2) << c.name;
        EXPECT_NEAR(FilledArea(list), c.area, 1e-4f) << c.name;
    }
}

TEST(DesktopDrawList, ColoursArePremultipliedAndInvisibleShapesSkipped) {
    DrawList list;
    const Vector2 quad[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    list.AddQuad(ImageRequest::White(), quad, {1, 0.5f, 0, 0.5f});
    list.AddQuad(ImageRequest::White(), quad, {1, 1, 1, 0});
    list.AddPolygon({{0, 0}, {1, 0}}, engine::Color::White());
    // Six vertices are the first quad alone; the quad with alpha 0 and the polygon of two points
    // add none.
    ASSERT_EQ(list.Vertices().size(), 6u);
    const platform::DrawVertex& v = list.Vertices()[0];
    // Red is 1 * 0.5 * 255 = 127.5, rounded to 128; green is 0.5 * 0.5 * 255 = 63.75, rounded to
    // 64.
    EXPECT_EQ(v.r, 128);
    EXPECT_EQ(v.g, 64);
    EXPECT_EQ(v.b, 0);
    EXPECT_EQ(v.a, 128);
    EXPECT_FLOAT_EQ(list.Vertices()[0].v, 0);  // the picture's top row at the quad's top edge
    EXPECT_FLOAT_EQ(list.Vertices()[2].v, 1);
}

}  // namespace

namespace {

TEST(DesktopDrawList, SoftFansCoverTheirRimAndFadeToNothingThere) {
    const std::vector<Vector2> square = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    DrawList list;
    list.AddSoftFan({0, 0}, square, {1, 0.5f, 0, 0.5f}, 0.5f);
    ASSERT_EQ(list.Runs().size(), 1u);  // one run with the flat shapes' white picture
    // The core and the fading ring together fill the 2 x 2 square, with no gap or overlap between
    // them.
    EXPECT_NEAR(FilledArea(list), 4, 1e-4f);
    for (const platform::DrawVertex& v : list.Vertices()) {
        // The larger coordinate tells how far out a vertex lies on a square: 1 on the rim, 0.5 at
        // the core's corners, 0 at the centre.
        const float out = std::max(std::fabs(v.x), std::fabs(v.y));
        if (out > 0.99f) {
            EXPECT_EQ(v.a, 0);  // the rim is clear
            EXPECT_EQ(v.r, 0);
        } else {
            EXPECT_LE(out, 0.5f + 1e-5f);  // the core holds the colour, premultiplied
            EXPECT_EQ(v.a, 128);
            EXPECT_EQ(v.r, 128);
        }
    }
    DrawList none;
    none.AddSoftFan({0, 0}, square, {1, 1, 1, 0}, 0.5f);
    EXPECT_TRUE(none.Vertices().empty());
}

}  // namespace
