// Paints the pictures draw runs ask for, on worker threads ahead of need where it can.
//
// Painting a backdrop by code takes tens of milliseconds, more than a frame. The desktop front
// end therefore builds the first frame's draw list before the window exists and Prefetches its
// pictures, which then paint while the window and its GL context are being made; the renderer
// Takes each picture when it first draws it, waiting only for what is still being painted, and
// paints anything never prefetched on the spot. Prefetch and Take are called from the main thread
// only; the painting itself (src/art) is pure and runs on the workers.
#pragma once

#include <future>
#include <string>
#include <unordered_map>

#include "art/Image.h"
#include "platform/desktop/DrawList.h"

namespace platform {

class PicturePainter {
public:
    PicturePainter() = default;
    ~PicturePainter();
    PicturePainter(const PicturePainter&) = delete;
    PicturePainter& operator=(const PicturePainter&) = delete;

    // Starts painting `request` on a worker unless it is already under way. White needs no work.
    void Prefetch(const ImageRequest& request);
    // Every picture `list` samples.
    void PrefetchAll(const DrawList& list);
    // The picture: the prefetched one (waiting for it if need be), or painted now.
    art::Image Take(const ImageRequest& request);

    size_t Pending() const { return pending_.size(); }

    // Paints one picture on the calling thread: sprites by name, text in the game's font.
    static art::Image Paint(const ImageRequest& request);

private:
    std::unordered_map<std::string, std::future<art::Image>> pending_;
};

}  // namespace platform
