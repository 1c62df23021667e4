// Painting pictures now or on worker threads, and getting them ready to upload.
#include "platform/shared/PicturePainter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/shared/PictureCache.h"


namespace platform {

namespace {

// Enough to keep a menu's pictures ahead of the window on a busy machine, few enough to leave the
// loading thread and the driver their cores.
unsigned WorkerCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 2 ? cores - 2 : 1u, 1u, 4u);
}

}  // namespace

PicturePainter::PicturePainter(const engine::SpritePainter& painter, bool workers) : painter_(painter), useWorkers_(workers) {}

PicturePainter::~PicturePainter() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();  // a picture being painted is finished first
}

void PicturePainter::StartWorkers() {
    const unsigned count = WorkerCount();
    workers_.reserve(count);
    for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this] { Work(); });
}

void PicturePainter::UseCache(std::unique_ptr<PictureCache> cache) {
    cache_ = std::move(cache);
    std::error_code ec;
    if (cache_) sweep_ = !std::filesystem::exists(cache_->VersionFolder(), ec);
}

Picture PicturePainter::Make(const ImageRequest& request) const {
    const bool kept = cache_ && request.kind != ImageRequest::Kind::Glyph && request.kind != ImageRequest::Kind::White;
    if (!kept) return Prepare(PaintPart(request), request);
    const std::string key = request.Key();
    if (std::optional<Picture> stored = cache_->Read(key)) {
        ++read_;
        return std::move(*stored);
    }
    Picture picture = Prepare(PaintPart(request), request);
    ++painted_;
    (void)cache_->Write(key, picture);  // not kept: painted again next time
    return picture;
}

void PicturePainter::Work() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || sweep_ || !queue_.empty() || !discarded_.empty(); });
            if (!discarded_.empty()) {
                std::vector<std::vector<std::uint8_t>> freed;
                freed.swap(discarded_);
                lock.unlock();
                continue;  // freed here, outside the lock
            }
            // The first worker up clears out an earlier build's pictures, even when told to stop.
            if (sweep_) {
                sweep_ = false;
                lock.unlock();
                cache_->RemoveOtherVersions();
                continue;
            }
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
            if (job->started) continue;  // taken by the thread that asked for it
            job->started = true;
        }
        try {
            job->done.set_value(Make(job->request));
        } catch (...) {
            job->done.set_exception(std::current_exception());
        }
    }
}

engine::Image PicturePainter::White() {
    // 3 x 3 rather than 1 x 1: a software driver builds its pixel code per kind of texture, and a
    // size that is not a power of two, like nearly every painted picture's, shares theirs.
    engine::Image white;
    white.width = 3;
    white.height = 3;
    white.rgba.assign(3 * 3 * 4, 255);
    return white;
}

engine::PaintedPart PicturePainter::PaintPart(const ImageRequest& request) const {
    if (request.kind == ImageRequest::Kind::Sprite)
        return painter_.PaintSpritePart(request.name, request.size, request.pixelsPerUnit, request.shownMin, request.shownMax);
    engine::PaintedPart whole;
    if (request.kind == ImageRequest::Kind::Text || request.kind == ImageRequest::Kind::Glyph)
        whole.image = painter_.PaintText(request.name, request.pixelHeight, request.color, request.outline, request.outlinePixels);
    else
        whole.image = White();
    whole.fullWidth = whole.image.width;
    whole.fullHeight = whole.image.height;
    return whole;
}

Picture PicturePainter::Prepare(engine::Image image, const ImageRequest& request) {
    engine::PaintedPart whole;
    whole.fullWidth = image.width;
    whole.fullHeight = image.height;
    whole.image = std::move(image);
    return Prepare(std::move(whole), request);
}

Picture PicturePainter::Prepare(engine::PaintedPart part, const ImageRequest& request) {
    Picture p;
    engine::Image& image = part.image;
    if (image.Empty() || image.rgba.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) return p;
    p.width = std::max(part.fullWidth, part.x0 + image.width);
    p.height = std::max(part.fullHeight, part.y0 + image.height);
    // The part that can be on screen at all, in whole pixels of the whole picture, and of it what
    // was painted.
    int cx0 = 0, cy0 = 0, cx1 = p.width - 1, cy1 = p.height - 1;
    if (request.kind == ImageRequest::Kind::Sprite) {
        const auto lo = [](float f, int n) { return std::clamp(static_cast<int>(std::floor(f * static_cast<float>(n))), 0, n - 1); };
        const auto hi = [](float f, int n) { return std::clamp(static_cast<int>(std::ceil(f * static_cast<float>(n))) - 1, 0, n - 1); };
        cx0 = lo(request.shownMin.x, p.width);
        cy0 = lo(request.shownMin.y, p.height);
        cx1 = std::max(cx0, hi(request.shownMax.x, p.width));
        cy1 = std::max(cy0, hi(request.shownMax.y, p.height));
    }
    cx0 = std::max(cx0, part.x0);
    cy0 = std::max(cy0, part.y0);
    cx1 = std::min(cx1, part.x0 + image.width - 1);
    cy1 = std::min(cy1, part.y0 + image.height - 1);
    // The box of pixels in it that show anything; a repeating tile keeps all of itself, since its
    // copies meet edge to edge.
    int x0 = cx1 + 1, y0 = cy1 + 1, x1 = -1, y1 = -1;
    if (request.repeat) {
        x0 = cx0;
        y0 = cy0;
        x1 = cx1;
        y1 = cy1;
    }
    for (int y = cy0; y <= cy1 && !request.repeat; ++y) {
        const std::uint8_t* row = image.Pixel(0, y - part.y0);
        for (int x = cx0; x <= cx1; ++x) {
            if (row[static_cast<size_t>(x - part.x0) * 4 + 3] == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return p;
    // One transparent pixel stays around the box (where the picture goes on), so linear filtering
    // fades the edge out.
    x0 = std::max(cx0, x0 - 1);
    y0 = std::max(cy0, y0 - 1);
    x1 = std::min(cx1, x1 + 1);
    y1 = std::min(cy1, y1 + 1);
    p.x0 = x0;
    p.y0 = y0;
    p.w = x1 - x0 + 1;
    p.h = y1 - y0 + 1;
    // Premultiplied, so filtering at a soft edge blends towards nothing rather than towards the
    // black of the transparent pixels. The box moves to the front of the same buffer: each row
    // lands at or before where it was read.
    bool opaque = true;
    const size_t rowBytes = static_cast<size_t>(p.w) * 4;
    for (int y = 0; y < p.h; ++y) {
        const std::uint8_t* from = image.Pixel(x0 - part.x0, y0 + y - part.y0);
        std::uint8_t* to = &image.rgba[static_cast<size_t>(y) * rowBytes];
        for (size_t i = 0; i < rowBytes; i += 4) {
            const unsigned a = from[i + 3];
            if (a != 255) opaque = false;
            for (size_t c = 0; c < 3; ++c) to[i + c] = static_cast<std::uint8_t>((from[i + c] * a + 127) / 255);
            to[i + 3] = static_cast<std::uint8_t>(a);
        }
    }
    image.rgba.resize(rowBytes * static_cast<size_t>(p.h));
    image.rgba.shrink_to_fit();  // the rest of the canvas need not wait in memory for the upload
    p.opaque = opaque;
    p.rgba = std::move(image.rgba);
    return p;
}

void PicturePainter::Prefetch(const ImageRequest& request) {
    if (request.kind == ImageRequest::Kind::White || !useWorkers_) return;
    std::string key = request.Key();
    if (pending_.count(key)) return;
    if (workers_.empty()) StartWorkers();
    auto job = std::make_shared<Job>();
    job->request = request;
    job->result = job->done.get_future();
    pending_.emplace(std::move(key), job);
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void PicturePainter::PrefetchAll(const std::vector<const DrawList*>& lists) {
    for (const DrawList* list : lists)
        for (const DrawRun& run : list->Runs()) Prefetch(run.image);
    // A block's other looks follow within the first frames (the hero's start turns gold at once).
    for (const DrawList* list : lists) {
        for (const DrawRun& run : list->Runs()) {
            if (run.image.kind != ImageRequest::Kind::Sprite) continue;
            for (const std::string& name : painter_.SpriteFamily(run.image.name)) {
                ImageRequest other = run.image;
                other.name = name;
                Prefetch(other);
            }
        }
    }
}

void PicturePainter::Discard(Picture picture) {
    // Blocks this large come from their own mapping (glibc's threshold starts at 128 KiB).
    constexpr size_t kLarge = 256 * 1024;
    if (picture.rgba.size() < kLarge || workers_.empty()) return;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        discarded_.push_back(std::move(picture.rgba));
    }
    wake_.notify_one();
}

Picture PicturePainter::Take(const ImageRequest& request) {
    const auto found = pending_.find(request.Key());
    if (found == pending_.end()) return Make(request);
    const std::shared_ptr<Job> job = found->second;
    pending_.erase(found);
    bool mine = false;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!job->started) mine = job->started = true;  // the worker that reaches it skips it
    }
    if (mine) return Make(request);
    return job->result.get();
}

}  // namespace platform
