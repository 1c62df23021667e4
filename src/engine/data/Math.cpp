// Colour parsing for authored data.
#include "engine/data/Math.h"

#include <cstring>

namespace engine {

namespace {
// Turns six or eight hex digits, after an optional '#', into a colour with channels from 0 to 1.
// Each digit pair becomes one channel, and a non-hex character gives -1, which rejects the text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool Color::FromHex(const char* text, Color& out) {
    if (!text) return false;
    if (*text == '#') ++text;
    const size_t n = std::strlen(text);
    if (n != 6 && n != 8) return false;
    float parts[4] = {1, 1, 1, 1};
    // Alpha stays 1 for six digits: "#FF8000" gives 1, 128/255, 0, 1. `out` is written only after
    // every pair has parsed.
    for (size_t i = 0; i < n / 2; ++i) {
        const int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color(parts[0], parts[1], parts[2], parts[3]);
    return true;
}

}  // namespace engine
