// Painting pictures now or on worker threads.
#include "platform/desktop/PicturePainter.h"

#include "art/Font.h"
#include "art/PaintSprite.h"

namespace platform {

// Produces images either on the calling thread or ahead of time through std::async. Prefetch files
// a future under the request's key, and Take collects it, or paints on the spot when there is
// none. Clearing the map here waits for unfinished work.
PicturePainter::~PicturePainter() {
    // Futures from std::async wait in their destructors; nothing is left running past this.
    pending_.clear();
}

art::Image PicturePainter::Paint(const ImageRequest& request) {
    switch (request.kind) {
        // White leaves the switch for the single opaque pixel built below.
        case ImageRequest::Kind::White: break;
        case ImageRequest::Kind::Sprite: return art::PaintSprite(request.name, request.size, request.pixelsPerUnit);
        case ImageRequest::Kind::Text:
            if (request.outlinePixels > 0)
                return art::Font::Default().RenderOutlined(request.name, request.pixelHeight, request.color, request.outline,
                                                           request.outlinePixels);
            return art::Font::Default().Render(request.name, request.pixelHeight, request.color);
    }
    art::Image white;
    white.width = 1;
    white.height = 1;
    white.rgba = {255, 255, 255, 255};
    return white;
}

void PicturePainter::Prefetch(const ImageRequest& request) {
    if (request.kind == ImageRequest::Kind::White) return;
    const std::string key = request.Key();
    if (pending_.count(key)) return;
    // The request is captured by value, because the caller's reference may be gone before the
    // worker reads it.
    pending_.emplace(key, std::async(std::launch::async, [request] { return Paint(request); }));
}

void PicturePainter::PrefetchAll(const DrawList& list) {
    for (const DrawRun& run : list.Runs()) Prefetch(run.image);
}

art::Image PicturePainter::Take(const ImageRequest& request) {
    const auto found = pending_.find(request.Key());
    if (found == pending_.end()) return Paint(request);
    // Blocks until the worker is done and rethrows anything it threw. The entry is then erased, so
    // taking the same key again paints anew.
    art::Image image = found->second.get();
    pending_.erase(found);
    return image;
}

}  // namespace platform
