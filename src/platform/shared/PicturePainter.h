// Paints the pictures draw runs ask for, on worker threads ahead of need where it can.
//
// Painting a backdrop by code takes tens of milliseconds, more than a frame. The desktop front
// end therefore builds the first frame's draw list before the window exists and Prefetches its
// pictures, which then paint while the window and its GL context are being made; the renderer
// Takes each picture when it first draws it, waiting only for what is still being painted, and
// paints anything never prefetched on the spot. Prefetch and Take are called from one thread at a
// time (the first Prefetch runs on the loading thread while the window opens, the rest on the main
// thread once it has joined); the painting itself (src/art) is pure and runs on the workers, and so does getting a
// picture ready to upload (Prepare), so the main thread only hands finished pixels to GL.
#pragma once

#include <cstdint>
#include <future>
#include <string>
#include <unordered_map>
#include <vector>

#include "art/Image.h"
#include "art/PaintSprite.h"
#include "platform/shared/DrawList.h"

namespace platform {

// A painted picture ready for a texture: only the box of it that shows anything (and that can be
// on screen at all, see ImageRequest::shownMin), premultiplied, with one transparent pixel kept
// around the box where the picture goes on, so linear filtering fades the edge out.
struct Picture {
    int width = 0, height = 0;  // the whole picture
    int x0 = 0, y0 = 0;         // the kept box's top-left corner in it
    int w = 0, h = 0;           // the kept box; 0 when nothing in the picture shows
    bool opaque = false;        // every kept pixel fully opaque
    std::vector<std::uint8_t> rgba;  // w * h premultiplied RGBA pixels, rows packed, top row first

    bool Empty() const { return w <= 0 || h <= 0; }
};

class PicturePainter {
public:
    PicturePainter() = default;
    // Without workers (a page with no threads) Prefetch does nothing and every picture is painted
    // when first Taken.
    explicit PicturePainter(bool workers) : workers_(workers) {}
    ~PicturePainter();
    PicturePainter(const PicturePainter&) = delete;
    PicturePainter& operator=(const PicturePainter&) = delete;

    // Starts painting `request` on a worker unless it is already under way. White needs no work.
    void Prefetch(const ImageRequest& request);
    // Every picture `list` samples, and the other looks of its sprites (art::SpriteFamily).
    void PrefetchAll(const DrawList& list);
    // The picture, prepared: the prefetched one (waiting for it if need be), or painted now.
    Picture Take(const ImageRequest& request);

    size_t Pending() const { return pending_.size(); }

    // Paints one picture on the calling thread: sprites by name, text in the game's font.
    static art::Image Paint(const ImageRequest& request);
    // The same, but of a sprite only the part the request can show is painted where its painter
    // can (backdrops); the rest come whole.
    static art::PaintedPart PaintPart(const ImageRequest& request);
    // Trims, crops to the request's shown part and premultiplies, reusing the image's pixels.
    static Picture Prepare(art::Image image, const ImageRequest& request);
    static Picture Prepare(art::PaintedPart part, const ImageRequest& request);

private:
    std::unordered_map<std::string, std::future<Picture>> pending_;
    bool workers_ = true;
};

}  // namespace platform
