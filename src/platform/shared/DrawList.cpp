// Building the frame's triangle runs.
#include "platform/shared/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {

// Collects a frame's shapes as triangles in one vertex array, cut into runs that share an image, a
// clip and a still flag. The Add methods get a run from RunFor, append corners through Push and
// raise the run's count by the same number, so the runs stay back to back in drawing order. Shapes
// with no visible alpha return before a run is opened. Fans and polygons use the white image,
// sampled at its middle, and take their look from the vertex colours alone. ImageRequest describes
// the picture a run needs and can turn that description into a text key.
std::uint8_t Byte(float v) {
    const float c = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<std::uint8_t>(std::lround(c * 255.0f));
}

// Twice the signed area of the triangle o, a, b: positive when the turn is counter-clockwise with
// y up, zero when the points lie on one line.
float Cross(engine::Vector2 o, engine::Vector2 a, engine::Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool InTriangle(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b, engine::Vector2 c) {
    const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    // Mixed signs mean outside, whichever way the triangle winds. A zero is neither sign, so a
    // point on an edge counts as inside.
    return !(negative && positive);
}

}  // namespace

ImageRequest ImageRequest::Sprite(std::string name, engine::Vector2 size, float pixelsPerUnit) {
    ImageRequest r;
    r.kind = Kind::Sprite;
    r.name = std::move(name);
    r.size = size;
    r.pixelsPerUnit = pixelsPerUnit;
    return r;
}

ImageRequest ImageRequest::Text(std::string text, float pixelHeight, engine::Color color, engine::Color outline,
                                float outlinePixels) {
    ImageRequest r;
    r.kind = Kind::Text;
    r.name = std::move(text);
    r.pixelHeight = pixelHeight;
    r.color = color;
    r.outline = outline;
    r.outlinePixels = outlinePixels;
    return r;
}

ImageRequest ImageRequest::Glyph(std::string letter, float pixelHeight, engine::Color color, engine::Color outline,
                                 float outlinePixels) {
    ImageRequest r = Text(std::move(letter), pixelHeight, color, outline, outlinePixels);
    r.kind = Kind::Glyph;
    return r;
}

namespace {
// Opaque red gives "ff0000ff". Colours that round to the same bytes share a key, although
// ImageRequest's operator== compares the unrounded ones.
std::string ColorKey(engine::Color c) {
    char text[40];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    return text;
}
}  // namespace

std::string ImageRequest::Key() const {
    switch (kind) {
        case Kind::White: return "white";
        case Kind::Sprite: {
            std::string key = "sprite:" + name + ":" + std::to_string(size.x) + "x" + std::to_string(size.y) + "@" +
                              std::to_string(pixelsPerUnit);
            // Written only when part of the picture is shown, so requests for the whole picture
            // keep the short key.
            if (!(shownMin == engine::Vector2{0, 0}) || !(shownMax == engine::Vector2{1, 1}))
                key += ":shown " + std::to_string(shownMin.x) + "," + std::to_string(shownMin.y) + "," + std::to_string(shownMax.x) + "," +
                       std::to_string(shownMax.y);
            if (repeat) key += ":repeat";
            return key;
        }
        case Kind::Glyph:
            // The free text goes last: it may contain colons itself, and there it cannot be
            // mistaken for one of the fields before it.
            return "glyph:" + std::to_string(pixelHeight) + ":" + ColorKey(color) + ":" + ColorKey(outline) + ":" +
                   std::to_string(outlinePixels) + ":" + name;
        case Kind::Text:
            return "text:" + std::to_string(pixelHeight) + ":" + ColorKey(color) + ":" + ColorKey(outline) + ":" +
                   std::to_string(outlinePixels) + ":" + name;
    }
    return "white";
}

bool ImageRequest::operator==(const ImageRequest& o) const {
    return kind == o.kind && name == o.name && size == o.size && pixelsPerUnit == o.pixelsPerUnit &&
           pixelHeight == o.pixelHeight && color == o.color && outline == o.outline && outlinePixels == o.outlinePixels &&
           shownMin == o.shownMin && shownMax == o.shownMax && repeat == o.repeat;
}

void DrawList::Clear() {
    vertices_.clear();
    runs_.clear();
    // The still flag goes back to false for the new frame, while clip_ is not touched and carries
    // over.
    still_ = false;
}

DrawRun& DrawList::RunFor(const ImageRequest& image) {
    // Only the last run is considered, because joining an earlier one would change what is drawn
    // on top: images A, B, A make three runs.
    if (runs_.empty() || !(runs_.back().image == image) || !(runs_.back().clip == clip_) || runs_.back().still != still_) {
        DrawRun run;
        run.image = image;
        run.clip = clip_;
        run.still = still_;
        run.firstVertex = static_cast<std::uint32_t>(vertices_.size());
        runs_.push_back(std::move(run));
    }
    // The reference lasts only until another run is appended, so callers finish with it before
    // asking for the next.
    return runs_.back();
}

void DrawList::Push(engine::Vector2 p, float u, float v, engine::Color color) {
    DrawVertex d;
    d.x = p.x;
    d.y = p.y;
    d.u = u;
    d.v = v;
    // Colours are stored multiplied by alpha, and the product is taken before rounding: red 1 at
    // alpha 0.5 stores 128 in both r and a.
    d.r = Byte(color.r * color.a);
    d.g = Byte(color.g * color.a);
    d.b = Byte(color.b * color.a);
    d.a = Byte(color.a);
    vertices_.push_back(d);
}

void DrawList::AddQuad(const ImageRequest& image, const engine::Vector2 corners[4], engine::Color color) {
    if (color.a <= 0) return;
    DrawRun& run = RunFor(image);
    const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
    // Corners are expected in order round the quad; the two triangles share the diagonal from
    // corner 0 to corner 2.
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) Push(corners[i], us[i], vs[i], color);
    run.vertexCount += 6;
}

void DrawList::AddQuad(const ImageRequest& image, const engine::Vector2 corners[4], engine::Vector2 uvMin, engine::Vector2 uvMax,
                       engine::Color color) {
    if (color.a <= 0) return;
    DrawRun& run = RunFor(image);
    // Corner 0 takes uvMin and corner 2 takes uvMax, so the corner order decides which way up the
    // picture lands.
    const float us[4] = {uvMin.x, uvMax.x, uvMax.x, uvMin.x}, vs[4] = {uvMin.y, uvMin.y, uvMax.y, uvMax.y};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) Push(corners[i], us[i], vs[i], color);
    run.vertexCount += 6;
}

void DrawList::AddFan(engine::Vector2 centre, const std::vector<engine::Vector2>& rim, engine::Color color) {
    if (color.a <= 0 || rim.size() < 2) return;
    DrawRun& run = RunFor(ImageRequest::White());
    for (size_t i = 0; i < rim.size(); ++i) {
        Push(centre, 0.5f, 0.5f, color);
        Push(rim[i], 0.5f, 0.5f, color);
        // The remainder joins the last point to the first, so the rim is closed without repeating
        // a point: 4 points give 4 triangles.
        Push(rim[(i + 1) % rim.size()], 0.5f, 0.5f, color);
        run.vertexCount += 3;
    }
}

void DrawList::AddSoftFan(engine::Vector2 centre, const std::vector<engine::Vector2>& rim, engine::Color color, float solid) {
    if (color.a <= 0 || rim.size() < 2) return;
    solid = std::clamp(solid, 0.0f, 1.0f);
    std::vector<engine::Vector2> inner;
    inner.reserve(rim.size());
    // Each rim point is pulled towards the centre: with solid 0.75, a rim 20 away is solid up to
    // 15 and fades from there. At 0 the inner ring falls onto the centre; at 1 the fading band has
    // no width.
    for (const engine::Vector2& p : rim) inner.push_back(centre + (p - centre) * solid);
    AddFan(centre, inner, color);
    engine::Color clear = color;
    // Push multiplies by alpha, so these vertices become zero in all four channels and the band
    // fades out evenly.
    clear.a = 0;
    // Asked for again because AddFan took its own reference. Image, clip and still flag are
    // unchanged, so the band continues the fan's run.
    DrawRun& run = RunFor(ImageRequest::White());
    for (size_t i = 0; i < rim.size(); ++i) {
        const size_t j = (i + 1) % rim.size();
        // Two triangles per rim segment fill the strip between the inner ring and the rim.
        Push(inner[i], 0.5f, 0.5f, color);
        Push(rim[i], 0.5f, 0.5f, clear);
        Push(rim[j], 0.5f, 0.5f, clear);
        Push(inner[i], 0.5f, 0.5f, color);
        Push(rim[j], 0.5f, 0.5f, clear);
        Push(inner[j], 0.5f, 0.5f, color);
        run.vertexCount += 6;
    }
}

void DrawList::AddPolygon(const std::vector<engine::Vector2>& points, engine::Color color) {
    // Holds indices into points for the corners not yet cut off, so removing one leaves the
    // caller's outline alone.
    if (color.a <= 0 || points.size() < 3) return;
    // Ear clipping: authored outlines (capes, horns, hair) are often concave, which a fan would
    // fill wrongly. Polygons are small (at most 64 corners), so the quadratic walk is cheap.
    std::vector<size_t> left;
    left.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) left.push_back(i);
    float area = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const engine::Vector2 a = points[i], b = points[(i + 1) % points.size()];
        // Summed round the outline this is twice the signed area; only its sign is used, so
        // outlines may wind either way.
        area += a.x * b.y - b.x * a.y;
    }
    const float winding = area >= 0 ? 1.0f : -1.0f;
    DrawRun& run = RunFor(ImageRequest::White());
    // Adds vertices but never a run, so the reference to run stays valid throughout.
    auto emit = [&](size_t a, size_t b, size_t c) {
        Push(points[a], 0.5f, 0.5f, color);
        Push(points[b], 0.5f, 0.5f, color);
        Push(points[c], 0.5f, 0.5f, color);
        run.vertexCount += 3;
    };
    size_t guard = 0;
    while (left.size() > 3 && guard < points.size() * points.size()) {
        ++guard;
        bool clipped = false;
        for (size_t i = 0; i < left.size(); ++i) {
            const size_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i], ic = left[(i + 1) % left.size()];
            const engine::Vector2 a = points[ia], b = points[ib], c = points[ic];
            // Multiplying by the winding makes a convex corner positive for both directions.
            if (Cross(a, b, c) * winding <= 0) continue;  // reflex or flat corner: not an ear
            bool empty = true;
            for (size_t j : left) {
                if (j == ia || j == ib || j == ic) continue;
                // Another corner inside or on the edge of this triangle means cutting it off could
                // cover ground outside the outline.
                if (InTriangle(points[j], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            emit(ia, ib, ic);
            // Dropping the tip makes its two neighbours adjacent, and the search starts over on
            // the smaller outline.
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        // A self-crossing outline has no ear left: fill the rest as a fan rather than drop it.
        if (!clipped) break;
    }
    // Normally three corners remain and this emits the final triangle. With each clipped corner
    // giving one as well, n corners make n - 2 triangles: a pentagon gives 3, or 9 vertices.
    for (size_t i = 1; i + 1 < left.size(); ++i) emit(left[0], left[i], left[i + 1]);
}

}  // namespace platform
