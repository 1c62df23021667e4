// Which part of the window a frame has to repaint: the boxes of what it draws differently from the
// frame before, gathered over as many frames as the back buffer is old.
//
// Each frame hands over what it draws, in drawing order, as items: a box in window pixels that
// holds every pixel the item touches, and a hash of everything that decides those pixels (picture,
// corners, colours, clip). Two frames are lined up item by item (the same items opening both lists,
// the same items closing them, and in between, where the two stretches are equally long, item
// against item); every item not matched by an equal one damages its box, in the old frame and in
// the new. Outside the damage the same items cover every pixel in the same order, so the pixels
// there are the ones already on the back buffer. That holds for items inserted, removed or moved
// in the order.
#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

namespace platform {

// A box of window pixels, origin bottom-left (as glScissor takes it), x1 and y1 exclusive.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    // The smallest box holding both (an empty one adds nothing).
    PixelRect Union(const PixelRect& o) const;
    PixelRect Intersect(const PixelRect& o) const;
    // The box of pixels whose centres can lie inside x0..x1, y0..y1 (fractional window pixels),
    // one pixel wider all round.
    static PixelRect Around(float x0, float y0, float x1, float y1);
    bool operator==(const PixelRect& o) const {
        return (Empty() && o.Empty()) || (x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1);
    }
};

struct DrawnItem {
    std::uint64_t hash = 0;
    PixelRect box;
};

// A hash of the bytes that decide an item's pixels.
class ItemHash {
public:
    void Add(const void* bytes, size_t size);
    template <typename T>
    void AddValue(const T& value) {
        Add(&value, sizeof value);
    }
    std::uint64_t Value() const;

private:
    std::uint64_t h_ = 0x243f6a8885a308d3ULL;
};

// A box in a tile's 0..1 coordinates (v = 0 at its top row).
struct TileBox {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// A repeating tile drawn across a box (window pixels, origin bottom-left): the tile coordinate at
// a pixel is u = a x + b, v = c y + d, wrapped into 0..1 (v = 0 at the tile's top row).
struct TileMap {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the box
    float a = 0, b = 0, c = 0, d = 0;

    // Only the offset differs (b, d): the same box and scale, so the tile's picture has slid.
    bool SameBesidesOffset(const TileMap& o) const;
};

// The boxes of a tile's texels that show anything (alpha above 0), each one texel wider all round
// (what a filtered lookup can reach), in the tile's 0..1, from its w x h premultiplied RGBA, top
// row first. Texels that touch join one box; boxes that overlap are merged. A tile shown almost
// everywhere gives one box, the whole tile.
std::vector<TileBox> TileBlobs(const std::uint8_t* rgba, int w, int h);

// The pixels of `within` where a tile drawn with `now` can look different from the same tile drawn
// with `before` (only its offset moved, see TileMap::SameBesidesOffset): each box of `blobs` where
// it is now, joined with where it was, for every repeat of the tile. More than `maxBoxes` boxes
// gives the whole of `within` instead.
std::vector<PixelRect> DriftDamage(const TileMap& before, const TileMap& now, const std::vector<TileBox>& blobs,
                                   const PixelRect& within, size_t maxBoxes);

class DamageTracker {
public:
    // How many frames of damage are kept: a back buffer older than this is repainted whole.
    static constexpr int kHistory = 4;

    struct Frame {
        PixelRect repaint;  // what to draw this frame, so the back buffer shows the whole new frame
        PixelRect changed;  // what differs from the frame before (what to present)
        bool whole = false; // repaint is the whole window
        long long repaintedPixels = 0;  // how many pixels were drawn (repaint's area, unless the renderer says better)
    };

    // This frame's items, in drawing order, in a window of `width` x `height`. `bufferAge`: the
    // back buffer holds the frame drawn that many frames ago (1: the last one); 0 or less: its
    // contents are unknown. `whole`: repaint everything whatever the items say (something outside
    // them changed). A new window size, the first frame and an unknown buffer repaint everything.
    Frame Next(std::vector<DrawnItem> items, int width, int height, int bufferAge, bool whole = false);

private:
    PixelRect Diff(const std::vector<DrawnItem>& now) const;

    std::vector<DrawnItem> last_;
    int width_ = 0, height_ = 0;
    bool started_ = false;
    std::deque<PixelRect> history_;  // each frame's changes, the newest first
};

}  // namespace platform
