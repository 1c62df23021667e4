// Damage between two frames' item lists, and the union a back buffer of some age needs.
#include "platform/shared/Damage.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Works out which window pixels a frame must redraw. DamageTracker::Next clips the items to the
// window, has Diff line them up with the previous list, puts the resulting box at the front of the
// history and unites as many entries as the back buffer is old. It replaces the stored list on
// each call, so it has to be called once per drawn frame, in order. TileBlobs and DriftDamage deal
// with repeating tiles: the first finds where a tile shows anything, and the second turns those
// boxes into window boxes touched when the tile slides.
PixelRect PixelRect::Union(const PixelRect& o) const {
    if (o.Empty()) return *this;
    if (Empty()) return o;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    // Boxes that do not meet give crossed corners (0..4 with 6..9 gives x0 = 6, x1 = 4); they are
    // returned as the plain zero box.
    if (r.Empty()) return {};
    return r;
}

PixelRect PixelRect::Around(float x0, float y0, float x1, float y1) {
    // Far outside any window: kept as a huge box rather than overflowing an int.
    const auto clampToInt = [](double v) { return static_cast<int>(std::clamp(v, -1e8, 1e8)); };
    if (!(x1 >= x0) || !(y1 >= y0)) return {};  // also NaN
    // For example 2.3..4.7 becomes 1..6: floor 2 less one, ceil 5 plus one. Clamping comes before
    // the extra pixel, and 1e8 + 1 still fits an int.
    return {clampToInt(std::floor(static_cast<double>(x0))) - 1, clampToInt(std::floor(static_cast<double>(y0))) - 1,
            clampToInt(std::ceil(static_cast<double>(x1))) + 1, clampToInt(std::ceil(static_cast<double>(y1))) + 1};
}

namespace {

// Each step can be undone (a shift folded in by xor, a multiplication by an odd number), so two
// different inputs never mix to the same output.
std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

void ItemHash::Add(const void* bytes, size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    while (size >= 8) {
        std::uint64_t word = 0;
        // Copied rather than read through a cast pointer, since the bytes may not be aligned for a
        // 64-bit read.
        std::memcpy(&word, p, 8);
        h_ = Mix(h_ ^ word) + 0x9e3779b97f4a7c15ULL;
        p += 8;
        size -= 8;
    }
    // At most seven bytes are left, so the count stays in the bits above them: "ab" gives
    // 0x026162. This step runs even when nothing is left, so each Add marks its own end and the
    // way bytes are split between calls affects the hash.
    std::uint64_t tail = size;  // the length tells "ab" from "ab\0"
    for (size_t i = 0; i < size; ++i) tail = tail << 8 | p[i];
    h_ = Mix(h_ ^ tail ^ 0x5851f42d4c957f2dULL) + 0x9e3779b97f4a7c15ULL;
}

// Leaves h_ as it is, so more can be added after reading a value.
std::uint64_t ItemHash::Value() const { return Mix(h_); }

PixelRect DamageTracker::Diff(const std::vector<DrawnItem>& now) const {
    const std::vector<DrawnItem>& before = last_;
    const auto same = [](const DrawnItem& a, const DrawnItem& b) { return a.hash == b.hash && a.box == b.box; };
    size_t head = 0;
    while (head < before.size() && head < now.size() && same(before[head], now[head])) ++head;
    size_t tail = 0;
    // Subtracting head keeps the two matched stretches from overlapping. From [A] to [A, A], head
    // is 1 and tail must stay 0, which leaves the second A as damage.
    while (tail < before.size() - head && tail < now.size() - head &&
           same(before[before.size() - 1 - tail], now[now.size() - 1 - tail]))
        ++tail;
    PixelRect damage;
    const size_t beforeEnd = before.size() - tail, nowEnd = now.size() - tail;
    // From A B C to A X C, head and tail are both 1 and the boxes of B and X are damaged. Equal
    // stretches also mean beforeEnd equals nowEnd, so one index serves both lists.
    if (beforeEnd - head == nowEnd - head) {
        // As many items between as before: lined up one against one, only the unequal ones count.
        for (size_t i = head; i < nowEnd; ++i)
            if (!same(before[i], now[i])) damage = damage.Union(before[i].box).Union(now[i].box);
    } else {
        // With unequal stretches there is no pairing to rely on, so everything between counts: the
        // old boxes for what may have gone, the new ones for what may have appeared.
        for (size_t i = head; i < beforeEnd; ++i) damage = damage.Union(before[i].box);
        for (size_t i = head; i < nowEnd; ++i) damage = damage.Union(now[i].box);
    }
    return damage;
}

DamageTracker::Frame DamageTracker::Next(std::vector<DrawnItem> items, int width, int height, int bufferAge, bool whole) {
    const PixelRect window{0, 0, std::max(0, width), std::max(0, height)};
    // Done before the comparison, so an item wholly outside the window has an empty box and
    // damages nothing even when its hash changes.
    for (DrawnItem& item : items) item.box = item.box.Intersect(window);
    const bool resized = !started_ || width != width_ || height != height_;
    // Older boxes were measured in a window of another size and cannot be united with new ones.
    if (resized) history_.clear();
    Frame frame;
    frame.changed = resized || whole ? window : Diff(items).Intersect(window);
    // Pushed before the union below, so entry 0 is this frame's own change and a buffer age of 1
    // needs that entry alone. A forced whole repaint is stored as the full window, so older
    // buffers that still lack it are repainted in full too.
    history_.push_front(frame.changed);
    if (history_.size() > static_cast<size_t>(kHistory)) history_.pop_back();
    // An age beyond the history cannot be answered: age 3 with two frames recorded since a resize
    // repaints the window.
    if (bufferAge <= 0 || static_cast<size_t>(bufferAge) > history_.size() || resized || whole) {
        frame.repaint = window;
    } else {
        for (int i = 0; i < bufferAge; ++i) frame.repaint = frame.repaint.Union(history_[static_cast<size_t>(i)]);
    }
    frame.whole = frame.repaint == window;
    frame.repaintedPixels = frame.repaint.Area();
    // Must follow Diff, which reads the previous list from last_. The boxes stored are the clipped
    // ones, so the next frame compares like with like.
    last_ = std::move(items);
    width_ = width;
    height_ = height;
    started_ = true;
    return frame;
}

bool TileMap::SameBesidesOffset(const TileMap& o) const {
    // A relative tolerance, so rounding in a recomputed scale does not pass for a change. The
    // scales must also be non-zero because DriftDamage divides by them.
    const auto near = [](float p, float q) { return std::fabs(p - q) <= 1e-5f * std::max(std::fabs(p), std::fabs(q)); };
    return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1 && near(a, o.a) && near(c, o.c) && a != 0 && c != 0;
}

std::vector<TileBox> TileBlobs(const std::uint8_t* rgba, int w, int h) {
    std::vector<TileBox> boxes;
    if (w <= 0 || h <= 0) return boxes;
    // Texels that show, grouped by touch (eight neighbours), each group's box in texels.
    std::vector<std::uint8_t> seen(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    const auto shows = [&](int x, int y) { return rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + 3] != 0; };
    struct Texels {
        int x0, y0, x1, y1;  // x1, y1 exclusive
    };
    std::vector<Texels> groups;
    std::vector<std::pair<int, int>> stack;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
            if (seen[at] || !shows(x, y)) continue;
            Texels g{x, y, x + 1, y + 1};
            // Marked when pushed, not when popped, so no texel gets onto the stack twice.
            seen[at] = 1;
            stack.assign(1, {x, y});
            while (!stack.empty()) {
                const auto [px, py] = stack.back();
                stack.pop_back();
                g = {std::min(g.x0, px), std::min(g.y0, py), std::max(g.x1, px + 1), std::max(g.y1, py + 1)};
                for (int ny = std::max(0, py - 1); ny <= std::min(h - 1, py + 1); ++ny)
                    for (int nx = std::max(0, px - 1); nx <= std::min(w - 1, px + 1); ++nx) {
                        const size_t n = static_cast<size_t>(ny) * static_cast<size_t>(w) + static_cast<size_t>(nx);
                        if (!seen[n] && shows(nx, ny)) {
                            seen[n] = 1;
                            stack.push_back({nx, ny});
                        }
                    }
            }
            // The widened box may leave the tile: a lone texel at x = 0 in a tile 8 wide spans
            // -1..2, or u from -0.125 to 0.25. The part below 0 lies in the neighbouring repeat.
            groups.push_back({g.x0 - 1, g.y0 - 1, g.x1 + 1, g.y1 + 1});  // what a filtered lookup reaches
        }
    // Boxes that overlap (after widening) become one, until none do.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < groups.size() && !merged; ++i)
            for (size_t j = i + 1; j < groups.size(); ++j) {
                Texels& p = groups[i];
                const Texels& q = groups[j];
                // Strict comparisons: boxes that merely share an edge stay apart.
                if (p.x0 < q.x1 && q.x0 < p.x1 && p.y0 < q.y1 && q.y0 < p.y1) {
                    p = {std::min(p.x0, q.x0), std::min(p.y0, q.y0), std::max(p.x1, q.x1), std::max(p.y1, q.y1)};
                    groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(j));
                    // The grown box may now overlap one already passed over, so the search starts
                    // again from the first pair.
                    merged = true;
                    break;
                }
            }
    }
    long long area = 0;
    for (const Texels& g : groups) area += static_cast<long long>(g.x1 - g.x0) * (g.y1 - g.y0);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // Over half the tile counts as everywhere. In a 10 x 10 tile one widened box of 8 x 7 is 56
    // texels, and 112 > 100 gives the whole tile.
    if (area * 2 > static_cast<long long>(w) * h) return {{0, 0, 1, 1}};  // shown almost everywhere
    for (const Texels& g : groups)
        boxes.push_back({static_cast<float>(g.x0) / fw, static_cast<float>(g.y0) / fh, static_cast<float>(g.x1) / fw, static_cast<float>(g.y1) / fh});
    return boxes;
}

std::vector<PixelRect> DriftDamage(const TileMap& before, const TileMap& now, const std::vector<TileBox>& blobs, const PixelRect& within,
                                   size_t maxBoxes) {
    const PixelRect box = PixelRect::Around(now.x0, now.y0, now.x1, now.y1).Intersect(within);
    if (box.Empty() || blobs.empty()) return {};
    // A changed box or scale is no slide, so all of the visible box is damaged.
    if (!now.SameBesidesOffset(before)) return {box};
    // The picture slid by the offset's change, taken the shortest way round the tile (the tile
    // repeats, so any whole number of tiles more is the same picture): where each texel was is
    // where it is now, shifted by that many pixels.
    const auto shortest = [](float delta) { return delta - std::round(delta); };
    // An offset going from 0.95 to 0.05 is a step of 0.1, not -0.9; at a = 0.01 that is 10 pixels.
    // Adding the shift to a present position gives the earlier one.
    const double shiftX = shortest(now.b - before.b) / now.a, shiftY = shortest(now.d - before.d) / now.c;
    // The tile coordinates the box spans, and the repeats of the tile that reach it.
    const auto d = [](auto v) { return static_cast<double>(v); };
    const double ua = d(now.a) * d(box.x0) + d(now.b), ub = d(now.a) * d(box.x1) + d(now.b);
    const double va = d(now.c) * d(box.y0) + d(now.d), vb = d(now.c) * d(box.y1) + d(now.d);
    // One repeat more on each side, for blobs that stick out of their tile and for the slide of up
    // to half a tile. Coordinates from 0.2 to 2.6 give repeats -1 to 3.
    const long long k0 = static_cast<long long>(std::floor(std::min(ua, ub))) - 1, k1 = static_cast<long long>(std::floor(std::max(ua, ub))) + 1;
    const long long m0 = static_cast<long long>(std::floor(std::min(va, vb))) - 1, m1 = static_cast<long long>(std::floor(std::max(va, vb))) + 1;
    // Counted in doubles before the loops start, so a tiny tile over a large box neither overflows
    // the product nor runs through a huge number of repeats.
    if (static_cast<double>(k1 - k0 + 1) * static_cast<double>(m1 - m0 + 1) * static_cast<double>(blobs.size()) > static_cast<double>(maxBoxes))
        return {box};
    std::vector<PixelRect> out;
    for (long long m = m0; m <= m1; ++m)
        for (long long k = k0; k <= k1; ++k)
            for (const TileBox& t : blobs) {
                // The pixels whose tile coordinates fall in this repeat of the blob, now and before.
                const double xa = (static_cast<double>(k) + t.u0 - now.b) / now.a, xb = (static_cast<double>(k) + t.u1 - now.b) / now.a;
                const double ya = (static_cast<double>(m) + t.v0 - now.d) / now.c, yb = (static_cast<double>(m) + t.v1 - now.d) / now.c;
                // A negative scale swaps the ends, hence the sorting.
                double x0 = std::min(xa, xb), x1 = std::max(xa, xb), y0 = std::min(ya, yb), y1 = std::max(ya, yb);
                // Stretches the box to the earlier position, so it also covers the strip between
                // the two.
                x0 = std::min(x0, x0 + shiftX);
                x1 = std::max(x1, x1 + shiftX);
                y0 = std::min(y0, y0 + shiftY);
                y1 = std::max(y1, y1 + shiftY);
                const PixelRect r = PixelRect::Around(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1),
                                                      static_cast<float>(y1))
                                        .Intersect(box);
                if (!r.Empty()) out.push_back(r);
                if (out.size() > maxBoxes) return {box};
            }
    return out;
}

}  // namespace platform
