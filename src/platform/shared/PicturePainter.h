// Paints the pictures draw runs ask for, on worker threads ahead of need where it can.
//
// Painting a backdrop by code takes tens of milliseconds, more than a frame. The desktop front
// end therefore builds the first frame's draw lists (the world's and the UI's) before the window
// exists and Prefetches their pictures, which then paint while the window and its GL context are
// being made; the renderer Takes each picture when it first draws it, and paints anything never
// prefetched on the spot. Prefetch and Take are called from one thread at a time (the first
// Prefetch runs on the loading thread while the window opens, the rest on the main thread once it
// has joined); the painting itself (the engine::SpritePainter the app handed over) is pure and
// runs on the workers, and so does getting a picture ready to upload (Prepare), so the main thread
// only hands finished pixels to GL.
//
// The workers are a few long-lived threads taking prefetched pictures in the order asked for, not
// a thread per picture: a menu asks for hundreds (every letter is one), and that many threads
// starting at once fight the window's driver loading for the process's memory map and for cores.
// Taking a picture no worker has started yet paints it on the calling thread rather than waiting.
//
// With a PictureCache (UseCache), a picture painted at an earlier start is read back instead of
// painted, and one painted now is kept for the next start.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/draw/Image.h"
#include "engine/draw/SpritePainter.h"
#include "platform/shared/DrawList.h"

namespace platform {

class PictureCache;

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
    // `painter` paints every picture; it belongs to the app and outlives this. Without `workers`
    // (a page with no threads) Prefetch does nothing and every picture is painted when first Taken.
    // The worker threads start with the first Prefetch.
    explicit PicturePainter(const engine::SpritePainter& painter, bool workers = true);
    ~PicturePainter();
    PicturePainter(const PicturePainter&) = delete;
    PicturePainter& operator=(const PicturePainter&) = delete;

    // Starts painting `request` on a worker unless it is already under way. White needs no work.
    void Prefetch(const ImageRequest& request);
    // Every picture the lists sample, then the other looks of their sprites
    // (SpritePainter::SpriteFamily), which the first frame does not wait for.
    void PrefetchAll(const std::vector<const DrawList*>& lists);
    void PrefetchAll(const DrawList& list) { PrefetchAll(std::vector<const DrawList*>{&list}); }
    // The picture, prepared: the prefetched one (waiting for it if need be), or painted now.
    Picture Take(const ImageRequest& request);
    // Done with a picture (its pixels are uploaded): a large one's pixels are freed on a worker,
    // so handing their pages back (unmapping them) does not hold up the thread that uploads.
    // Without workers they are freed at once.
    void Discard(Picture picture);

    // Reads pictures from `cache` instead of painting them, and keeps there what it paints; and
    // removes other versions' pictures on a worker when this version has none yet. Letters are
    // not kept: one paints faster than its file opens. Call before the first Prefetch or Take.
    void UseCache(std::unique_ptr<PictureCache> cache);

    size_t Pending() const { return pending_.size(); }
    // Of the pictures a cache can keep, how many were read from it and how many painted so far.
    int PicturesRead() const { return read_; }
    int PicturesPainted() const { return painted_; }

    // Paints one picture on the calling thread: sprites by name, text in the game's font, of a
    // sprite only the part the request can show where the painter can (backdrops).
    engine::PaintedPart PaintPart(const ImageRequest& request) const;
    // The white picture flat-coloured quads sample.
    static engine::Image White();
    // Trims, crops to the request's shown part and premultiplies, reusing the image's pixels.
    static Picture Prepare(engine::Image image, const ImageRequest& request);
    static Picture Prepare(engine::PaintedPart part, const ImageRequest& request);

private:
    struct Job {
        ImageRequest request;
        std::promise<Picture> done;
        std::future<Picture> result;
        bool started = false;  // guarded by mutex_
    };
    void StartWorkers();
    void Work();
    // The picture from the cache, else painted (and kept).
    Picture Make(const ImageRequest& request) const;

    const engine::SpritePainter& painter_;
    bool useWorkers_ = true;
    std::unique_ptr<PictureCache> cache_;
    mutable std::atomic<int> read_{0}, painted_{0};
    std::unordered_map<std::string, std::shared_ptr<Job>> pending_;  // by request key; the asking thread's
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Job>> queue_;  // guarded by mutex_
    std::vector<std::vector<std::uint8_t>> discarded_;  // guarded by mutex_: pixels to free
    bool stopping_ = false;                   // guarded by mutex_
    bool sweep_ = false;                      // guarded by mutex_: RemoveOtherVersions is due
    std::vector<std::thread> workers_;
};

}  // namespace platform
