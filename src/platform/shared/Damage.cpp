// Damage between two frames' item lists, and the union a back buffer of some age needs.
#include "platform/shared/Damage.h"

#include <algorithm>
#include <cmath>

namespace platform {

PixelRect PixelRect::Union(const PixelRect& o) const {
    if (o.Empty()) return *this;
    if (Empty()) return o;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    if (r.Empty()) return {};
    return r;
}

PixelRect PixelRect::Around(float x0, float y0, float x1, float y1) {
    // Far outside any window: kept as a huge box rather than overflowing an int.
    const auto clampToInt = [](double v) { return static_cast<int>(std::clamp(v, -1e8, 1e8)); };
    if (!(x1 >= x0) || !(y1 >= y0)) return {};  // also NaN
    return {clampToInt(std::floor(static_cast<double>(x0))) - 1, clampToInt(std::floor(static_cast<double>(y0))) - 1,
            clampToInt(std::ceil(static_cast<double>(x1))) + 1, clampToInt(std::ceil(static_cast<double>(y1))) + 1};
}

namespace {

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
        std::memcpy(&word, p, 8);
        h_ = Mix(h_ ^ word) + 0x9e3779b97f4a7c15ULL;
        p += 8;
        size -= 8;
    }
    std::uint64_t tail = size;  // the length tells "ab" from "ab\0"
    for (size_t i = 0; i < size; ++i) tail = tail << 8 | p[i];
    h_ = Mix(h_ ^ tail ^ 0x5851f42d4c957f2dULL) + 0x9e3779b97f4a7c15ULL;
}

std::uint64_t ItemHash::Value() const { return Mix(h_); }

PixelRect DamageTracker::Diff(const std::vector<DrawnItem>& now) const {
    const std::vector<DrawnItem>& before = last_;
    const auto same = [](const DrawnItem& a, const DrawnItem& b) { return a.hash == b.hash && a.box == b.box; };
    size_t head = 0;
    while (head < before.size() && head < now.size() && same(before[head], now[head])) ++head;
    size_t tail = 0;
    while (tail < before.size() - head && tail < now.size() - head &&
           same(before[before.size() - 1 - tail], now[now.size() - 1 - tail]))
        ++tail;
    PixelRect damage;
    const size_t beforeEnd = before.size() - tail, nowEnd = now.size() - tail;
    if (beforeEnd - head == nowEnd - head) {
        // As many items between as before: lined up one against one, only the unequal ones count.
        for (size_t i = head; i < nowEnd; ++i)
            if (!same(before[i], now[i])) damage = damage.Union(before[i].box).Union(now[i].box);
    } else {
        for (size_t i = head; i < beforeEnd; ++i) damage = damage.Union(before[i].box);
        for (size_t i = head; i < nowEnd; ++i) damage = damage.Union(now[i].box);
    }
    return damage;
}

DamageTracker::Frame DamageTracker::Next(std::vector<DrawnItem> items, int width, int height, int bufferAge, bool whole) {
    const PixelRect window{0, 0, std::max(0, width), std::max(0, height)};
    for (DrawnItem& item : items) item.box = item.box.Intersect(window);
    const bool resized = !started_ || width != width_ || height != height_;
    if (resized) history_.clear();
    Frame frame;
    frame.changed = resized || whole ? window : Diff(items).Intersect(window);
    history_.push_front(frame.changed);
    if (history_.size() > static_cast<size_t>(kHistory)) history_.pop_back();
    if (bufferAge <= 0 || static_cast<size_t>(bufferAge) > history_.size() || resized || whole) {
        frame.repaint = window;
    } else {
        for (int i = 0; i < bufferAge; ++i) frame.repaint = frame.repaint.Union(history_[static_cast<size_t>(i)]);
    }
    frame.whole = frame.repaint == window;
    last_ = std::move(items);
    width_ = width;
    height_ = height;
    started_ = true;
    return frame;
}

}  // namespace platform
