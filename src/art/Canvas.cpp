// Scanline coverage rasteriser and compositing for the painters.
#include "art/Canvas.h"

#include <algorithm>
#include <cmath>

namespace art {

using engine::Color;
using engine::Vector2;

namespace {

constexpr int kSubRows = 5;  // vertical samples per pixel row; horizontal coverage is exact
constexpr float kPi = 3.14159265f;

// A point where an edge meets a sample row. The winding is +1 for an edge running down the picture
// and -1 for one running up, so their running sum tells inside from outside.
struct Crossing {
    float x;
    int winding;
};

}  // namespace

Canvas::Canvas(int width, int height, float pixelsPerUnit) : Canvas(width, height, pixelsPerUnit, Window{0, 0, width, height}) {}

Canvas::Canvas(int width, int height, float pixelsPerUnit, Window window)
    : fullWidth_(std::max(1, width)), fullHeight_(std::max(1, height)), scale_(pixelsPerUnit > 0 ? pixelsPerUnit : 1) {
    // The origin is clamped first, so the far edge always has at least one pixel to its right and
    // below. On a picture 100 wide, a window of 90 to 200 holds 10 pixels from 90, and one
    // starting at 150 holds the single pixel 99.
    ox_ = std::clamp(window.x0, 0, fullWidth_ - 1);
    oy_ = std::clamp(window.y0, 0, fullHeight_ - 1);
    width_ = std::clamp(window.x1, ox_ + 1, fullWidth_) - ox_;
    height_ = std::clamp(window.y1, oy_ + 1, fullHeight_) - oy_;
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0.0f);
}

Vector2 Canvas::Size() const { return {static_cast<float>(fullWidth_) / scale_, static_cast<float>(fullHeight_) / scale_}; }

Vector2 Canvas::Frac(float fx, float fy) const {
    const Vector2 s = Size();
    return {fx * s.x, fy * s.y};
}

// Takes the bounding box of all the points, in pixels, and cuts it to the window. The buffer is
// borrowed from spare_, which FillUnion hands back after compositing.
Canvas::Mask Canvas::MakeMask(const std::vector<std::vector<Vector2>>& polygons) {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const auto& poly : polygons)
        for (const Vector2& p : poly) {
            minX = std::min(minX, p.x * scale_);
            minY = std::min(minY, p.y * scale_);
            maxX = std::max(maxX, p.x * scale_);
            maxY = std::max(maxY, p.y * scale_);
        }
    Mask m;
    // With no points the limits keep their inverted starting values. The mask then has zero size,
    // which Cover and Composite both pass over.
    if (minX > maxX) return m;
    // In the whole picture's pixels, cut to the pixels held.
    m.x0 = std::max(ox_, static_cast<int>(std::floor(minX)));
    m.y0 = std::max(oy_, static_cast<int>(std::floor(minY)));
    const int x1 = std::min(ox_ + width_, static_cast<int>(std::ceil(maxX)) + 1);
    const int y1 = std::min(oy_ + height_, static_cast<int>(std::ceil(maxY)) + 1);
    // A shape wholly outside the window gives a negative extent here, which becomes an empty mask.
    m.w = std::max(0, x1 - m.x0);
    m.h = std::max(0, y1 - m.y0);
    // A picture is dozens of shapes: one buffer serves them all rather than a fresh one each.
    m.coverage = std::move(spare_);
    // Clearing matters because Cover keeps the larger of old and new coverage: values left by the
    // last shape would show through.
    m.coverage.assign(static_cast<size_t>(m.w) * static_cast<size_t>(m.h), 0.0f);
    return m;
}

// Adds one polygon, given in units, to the mask under the nonzero winding rule. The last point
// joins back to the first, and either direction of travel fills the same area.
void Canvas::Cover(Mask& mask, const std::vector<Vector2>& points) const {
    if (points.size() < 3 || mask.w == 0 || mask.h == 0) return;
    std::vector<float> row(static_cast<size_t>(mask.w) + 1);
    std::vector<Crossing> crossings;
    // The edges in pixels, by their top; each row looks only at the edges that reach into it.
    struct Edge {
        Vector2 a, b;
        float top, bottom;
    };
    std::vector<Edge> edges;
    const size_t n = points.size();
    edges.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = points[i] * scale_, b = points[(i + 1) % n] * scale_;
        // Level edges are dropped: they cross no sample row, and their zero height would be a
        // divisor below.
        if (a.y != b.y) edges.push_back({a, b, std::min(a.y, b.y), std::max(a.y, b.y)});
    }
    // Sorting by top lets `next` move only forward. The active list points into this vector, so it
    // must not grow or be reordered after this.
    std::sort(edges.begin(), edges.end(), [](const Edge& p, const Edge& q) { return p.top < q.top; });
    std::vector<const Edge*> active;
    size_t next = 0;
    for (int y = mask.y0; y < mask.y0 + mask.h; ++y) {
        const float rowTop = static_cast<float>(y), rowBottom = static_cast<float>(y + 1);
        while (next < edges.size() && edges[next].top < rowBottom) active.push_back(&edges[next++]);
        // Edges that end above this row are finished with. On the first row this also discards
        // those lying entirely above the mask.
        active.erase(std::remove_if(active.begin(), active.end(), [rowTop](const Edge* e) { return e->bottom < rowTop; }), active.end());
        if (active.empty()) continue;
        std::fill(row.begin(), row.end(), 0.0f);
        bool any = false;
        for (int s = 0; s < kSubRows; ++s) {
            const float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) / kSubRows;
            crossings.clear();
            for (const Edge* e : active) {
                const Vector2 a = e->a, b = e->b;
                // An edge owns its upper end but not its lower one. A vertex lying exactly on the
                // sample row is then counted once where the outline passes through it, not twice,
                // which would upset the winding.
                if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) {
                    const float t = (sy - a.y) / (b.y - a.y);
                    crossings.push_back({a.x + (b.x - a.x) * t, b.y > a.y ? 1 : -1});
                }
            }
            if (crossings.size() < 2) continue;
            std::sort(crossings.begin(), crossings.end(), [](const Crossing& p, const Crossing& q) { return p.x < q.x; });
            int winding = 0;
            for (size_t i = 0; i + 1 < crossings.size(); ++i) {
                // The winding is summed before the span is clipped, so edges left of the mask
                // still count towards what is inside it.
                winding += crossings[i].winding;
                if (winding == 0) continue;
                const float xa = std::max(crossings[i].x - static_cast<float>(mask.x0), 0.0f);
                const float xb = std::min(crossings[i + 1].x - static_cast<float>(mask.x0), static_cast<float>(mask.w));
                if (xb <= xa) continue;
                any = true;
                const int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
                const float w = 1.0f / kSubRows;
                if (ia == ib) {
                    row[static_cast<size_t>(ia)] += (xb - xa) * w;
                    continue;
                }
                // The end pixels get the fraction the span covers, those between get the full
                // share of one sample row. A span from 2.25 to 5.5 adds 0.15 to pixel 2, 0.2 to
                // pixels 3 and 4, and 0.1 to pixel 5.
                row[static_cast<size_t>(ia)] += (static_cast<float>(ia + 1) - xa) * w;
                for (int x = ia + 1; x < ib; ++x) row[static_cast<size_t>(x)] += w;
                // A span clipped at the right edge ends at mask.w, where there is no pixel to add
                // to.
                if (ib < mask.w) row[static_cast<size_t>(ib)] += (xb - static_cast<float>(ib)) * w;
            }
        }
        if (!any) continue;
        float* out = &mask.coverage[static_cast<size_t>(y - mask.y0) * static_cast<size_t>(mask.w)];
        // Taking the larger value, not the sum, is what makes several polygons one shape: two that
        // each cover half of a pixel leave it at 0.5.
        for (int x = 0; x < mask.w; ++x) out[x] = std::max(out[x], std::min(1.0f, row[static_cast<size_t>(x)]));
    }
}

// Lays the paint over the held pixels through the mask. The paint is sampled at pixel centres in
// whole-picture units, so gradients and grain do not shift with the window.
void Canvas::Composite(const Mask& mask, const Paint& paint) {
    for (int y = 0; y < mask.h; ++y) {
        for (int x = 0; x < mask.w; ++x) {
            const float cov = mask.coverage[static_cast<size_t>(y) * static_cast<size_t>(mask.w) + static_cast<size_t>(x)];
            if (cov <= 0) continue;
            const int px = mask.x0 + x, py = mask.y0 + y;
            const Color c = paint.At({(static_cast<float>(px) + 0.5f) / scale_, (static_cast<float>(py) + 0.5f) / scale_});
            // The buffer is premultiplied, so colour is scaled by this alpha as it goes in. Paint
            // of alpha 0.8 at half coverage gives 0.4, and 0.6 of what was there remains.
            const float a = c.a * cov;
            float* d = &pixels_[(static_cast<size_t>(py - oy_) * static_cast<size_t>(width_) + static_cast<size_t>(px - ox_)) * 4];
            const float keep = 1 - a;
            d[0] = c.r * a + d[0] * keep;
            d[1] = c.g * a + d[1] * keep;
            d[2] = c.b * a + d[2] * keep;
            d[3] = a + d[3] * keep;
        }
    }
}

void Canvas::FillPolygon(const std::vector<Vector2>& points, const Paint& paint) { FillUnion({points}, paint); }

// All polygons go into one mask before the paint is applied once, so translucent paint keeps an
// even tone where they overlap.
void Canvas::FillUnion(const std::vector<std::vector<Vector2>>& polygons, const Paint& paint) {
    Mask m = MakeMask(polygons);
    for (const auto& poly : polygons) Cover(m, poly);
    Composite(m, paint);
    spare_ = std::move(m.coverage);
}

void Canvas::FillEllipse(Vector2 centre, Vector2 radii, const Paint& paint) {
    FillPolygon(EllipsePoints(centre, radii), paint);
}

void Canvas::FillRoundRect(Vector2 min, Vector2 max, float radius, const Paint& paint) {
    FillPolygon(RoundRectPoints(min, max, radius), paint);
}

void Canvas::FillAll(const Paint& paint) {
    const Vector2 s = Size();
    FillPolygon({{0, 0}, {s.x, 0}, {s.x, s.y}, {0, s.y}}, paint);
}

// Pixels are copied one to one, without scaling, and those falling outside the window are dropped.
void Canvas::Blit(const Image& image, int x, int y) {
    for (int iy = 0; iy < image.height; ++iy)
        for (int ix = 0; ix < image.width; ++ix) {
            const int px = x + ix - ox_, py = y + iy - oy_;
            if (px < 0 || py < 0 || px >= width_ || py >= height_) continue;
            const std::uint8_t* s = image.Pixel(ix, iy);
            const float a = static_cast<float>(s[3]) / 255.0f;
            float* d = &pixels_[(static_cast<size_t>(py) * static_cast<size_t>(width_) + static_cast<size_t>(px)) * 4];
            const float keep = 1 - a;
            for (int c = 0; c < 3; ++c) d[c] = static_cast<float>(s[c]) / 255.0f * a + d[c] * keep;
            d[3] = a + d[3] * keep;
        }
}

// Builds a rectangle for each segment and a 16-sided disc at each point, then fills them as one
// union. A single point draws a dot.
void Canvas::Stroke(const std::vector<Vector2>& points, float width, const Paint& paint, bool closed) {
    // Without this check, n - 1 would wrap round to a huge segment count for an open line.
    if (points.empty()) return;
    const float r = width * 0.5f;
    std::vector<std::vector<Vector2>> parts;
    const size_t n = points.size();
    const size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const Vector2 a = points[i], b = points[(i + 1) % n];
        const Vector2 d = b - a;
        const float len = d.Length();
        // Repeated points have no direction to build a rectangle from; their discs are still
        // drawn.
        if (len <= 0) continue;
        const Vector2 nrm{-d.y / len * r, d.x / len * r};
        parts.push_back({a + nrm, b + nrm, b - nrm, a - nrm});
    }
    for (const Vector2& p : points) parts.push_back(EllipsePoints(p, {r, r}, 16));
    FillUnion(parts, paint);
}

// Spreads the painted alpha outwards by `width` and slips the colour in underneath. Call it after
// the shapes it should surround, and leave them room, since the band is cut off at the edge of the
// held pixels.
void Canvas::Outline(float width, Color colour) {
    const float r = width * scale_;
    if (r <= 0) return;
    const int ir = static_cast<int>(std::ceil(r));
    struct Tap {
        int dx, dy;
        float weight;
    };
    std::vector<Tap> taps;
    for (int dy = -ir; dy <= ir; ++dy)
        for (int dx = -ir; dx <= ir; ++dx) {
            const float dist = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            // The weight falls from 1 to 0 across one pixel, which softens the band's outer edge.
            // With r = 3, a distance of 2 weighs 1, 3 weighs 0.5 and 4 is left out.
            const float w = engine::Mathf::Clamp01(r - dist + 0.5f);
            if (w > 0) taps.push_back({dx, dy, w});
        }
    // The band is finished in its own buffer before any pixel changes; written in place, the
    // outline would spread from itself.
    std::vector<float> band(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0.0f);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            float best = 0;
            for (const Tap& t : taps) {
                const int sx = x + t.dx, sy = y + t.dy;
                if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) continue;
                const float a = pixels_[(static_cast<size_t>(sy) * static_cast<size_t>(width_) + static_cast<size_t>(sx)) * 4 + 3] * t.weight;
                if (a > best) {
                    best = a;
                    if (best >= 1) break;
                }
            }
            band[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = best;
        }
    for (size_t i = 0; i < band.size(); ++i) {
        float* d = &pixels_[i * 4];
        // Only the part still see-through takes the outline colour. An opaque pixel is unchanged,
        // while an edge pixel at alpha 0.75 takes 0.25 from a full, opaque band.
        const float a = band[i] * colour.a * (1 - d[3]);
        d[0] += colour.r * a;
        d[1] += colour.g * a;
        d[2] += colour.b * a;
        d[3] += a;
    }
}

void Canvas::Fade(float factor) {
    // Colour is scaled along with alpha because the buffer is premultiplied; scaling alpha alone
    // would brighten the result in ToImage.
    for (float& v : pixels_) v *= factor;
}

Image Canvas::ToImage() const {
    Image img;
    img.width = width_;
    img.height = height_;
    img.rgba.resize(pixels_.size());
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        const float a = engine::Mathf::Clamp01(pixels_[i + 3]);
        // Dividing by alpha recovers the straight colour. Almost clear pixels become black
        // instead, avoiding a division by zero.
        const float inv = a > 1e-6f ? 1 / a : 0;
        for (size_t c = 0; c < 3; ++c)
            img.rgba[i + c] = static_cast<std::uint8_t>(engine::Mathf::Clamp01(pixels_[i + c] * inv) * 255 + 0.5f);
        img.rgba[i + 3] = static_cast<std::uint8_t>(a * 255 + 0.5f);
    }
    return img;
}

std::vector<Vector2> Canvas::EllipsePoints(Vector2 centre, Vector2 radii, int segments) {
    // The default count grows with size: radii of 0.5 and 0.5 give 120 segments, small shapes get
    // at least 24 and large ones at most 160.
    if (segments <= 0) segments = std::clamp(static_cast<int>((radii.x + radii.y) * 120), 24, 160);
    std::vector<Vector2> pts;
    pts.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        pts.push_back({centre.x + std::cos(t) * radii.x, centre.y + std::sin(t) * radii.y});
    }
    return pts;
}

std::vector<Vector2> Canvas::RoundRectPoints(Vector2 min, Vector2 max, float radius) {
    // The radius is held to half the shorter side so that corners cannot overlap: a 2 × 1 box
    // asked for 0.8 gets 0.5. A negative radius becomes 0.
    radius = std::max(0.0f, std::min(radius, std::min(max.x - min.x, max.y - min.y) * 0.5f));
    std::vector<Vector2> pts;
    const Vector2 centres[4] = {{max.x - radius, min.y + radius}, {max.x - radius, max.y - radius},
                                {min.x + radius, max.y - radius}, {min.x + radius, min.y + radius}};
    constexpr int kSteps = 10;
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= kSteps; ++i) {
            // Each corner sweeps a quarter turn, starting at -90 degrees for the top right, since
            // y points down. The order of `centres` must match this sweep, or the outline would
            // cross itself.
            const float t = (static_cast<float>(corner) - 1 + static_cast<float>(i) / kSteps) * kPi * 0.5f;
            pts.push_back({centres[corner].x + std::cos(t) * radius, centres[corner].y + std::sin(t) * radius});
        }
    return pts;
}

}  // namespace art
