// Text rasterisation over stb_truetype with the embedded face.
#include "art/Font.h"

#include <algorithm>
#include <cmath>

#include "art/Canvas.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include "stb_truetype.h"

namespace art {

// Turns UTF-8 text into pictures with stb_truetype. Measure and Render decode the text the same
// way and advance the pen by the same advances and kerning, so the image width matches the
// measured line. Render gathers glyph coverage in a buffer first and colours it at the end, and
// RenderOutlined puts that result on a larger canvas to add the band. A face that failed to load
// makes the drawing methods return empty images and the metric methods return zero or fixed
// fractions.
extern const unsigned char kEmbeddedFont[];
// The length is a separate symbol because sizeof does not work on an array declared without a
// size.
extern const unsigned long kEmbeddedFontSize;

// Defined here so that the stb type stays out of the header.
struct Font::Face {
    stbtt_fontinfo info{};
};

Font::Font(const unsigned char* data, unsigned long size) : face_(std::make_unique<Face>()) {
    // stb_truetype reads the tables in place and does not copy them, so the data must outlive the
    // Font.
    if (data && size > 12) loaded_ = stbtt_InitFont(&face_->info, data, stbtt_GetFontOffsetForIndex(data, 0)) != 0;
}

// Defaulted here, where Face is complete, because unique_ptr needs the full type to delete it.
Font::~Font() = default;

const Font& Font::Default() {
    static const Font font(kEmbeddedFont, kEmbeddedFontSize);
    return font;
}

// The lead byte tells how many continuation bytes follow, and each of those adds six bits. The
// bytes C3 A9 give 3, then (3 << 6) | 0x29 = 0xE9. Malformed input becomes U+FFFD instead of
// failing.
std::vector<int> Font::Decode(const std::string& utf8) {
    std::vector<int> out;
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        int extra = 0, cp = 0;
        if (c < 0x80) cp = c;
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
        else { out.push_back(0xFFFD); ++i; continue; }
        if (i + static_cast<size_t>(extra) >= utf8.size() && extra > 0) {
            out.push_back(0xFFFD);  // a sequence cut short by the end of the text
            break;
        }
        bool bad = false;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) { bad = true; break; }
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(bad ? 0xFFFD : cp);
        // After a bad sequence only the lead byte is skipped, so the byte that broke it is read
        // again: C3 41 gives U+FFFD and then 'A'.
        i += bad ? 1 : static_cast<size_t>(extra) + 1;
    }
    return out;
}

float Font::Measure(const std::string& utf8, float pixelHeight) const {
    if (!loaded_ || pixelHeight <= 0) return 0;
    const float scale = stbtt_ScaleForPixelHeight(&face_->info, pixelHeight);
    const std::vector<int> cps = Decode(utf8);
    float x = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&face_->info, cps[i], &advance, &bearing);
        x += static_cast<float>(advance) * scale;
        // Kerning belongs to a pair, so the last character adds none.
        if (i + 1 < cps.size()) x += static_cast<float>(stbtt_GetCodepointKernAdvance(&face_->info, cps[i], cps[i + 1])) * scale;
    }
    return x;
}

float Font::AscentFraction() const {
    if (!loaded_) return 0.8f;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &gap);
    // stb gives descent as a negative number, so ascent - descent is the full height: 800 and -200
    // give 800 / 1000 = 0.8.
    return ascent - descent > 0 ? static_cast<float>(ascent) / static_cast<float>(ascent - descent) : 0.8f;
}

float Font::LineFraction() const {
    if (!loaded_) return 1.2f;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &gap);
    return ascent - descent > 0 ? static_cast<float>(ascent - descent + gap) / static_cast<float>(ascent - descent) : 1.2f;
}

Image Font::Render(const std::string& utf8, float pixelHeight, engine::Color color) const {
    Image img;
    if (!loaded_ || pixelHeight <= 0 || utf8.empty()) return img;
    const float scale = stbtt_ScaleForPixelHeight(&face_->info, pixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &gap);
    const float baseline = static_cast<float>(ascent) * scale;
    img.width = std::max(1, static_cast<int>(std::ceil(Measure(utf8, pixelHeight))));
    img.height = std::max(1, static_cast<int>(std::ceil(pixelHeight)));
    std::vector<float> alpha(static_cast<size_t>(img.width) * static_cast<size_t>(img.height), 0.0f);
    const std::vector<int> cps = Decode(utf8);
    float x = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        const int cp = cps[i];
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&face_->info, cp, &advance, &bearing);
        // The fraction of the pen position goes to the rasteriser and the whole part to ox. At x =
        // 10.3 the glyph is drawn shifted by 0.3 and placed from pixel 10.
        const float shiftX = x - std::floor(x);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBoxSubpixel(&face_->info, cp, scale, scale, shiftX, 0, &x0, &y0, &x1, &y1);
        const int gw = x1 - x0, gh = y1 - y0;
        // A space has an empty box: nothing is drawn, but the pen still advances below.
        if (gw > 0 && gh > 0) {
            std::vector<unsigned char> glyph(static_cast<size_t>(gw) * static_cast<size_t>(gh));
            stbtt_MakeCodepointBitmapSubpixel(&face_->info, glyph.data(), gw, gh, gw, scale, scale, shiftX, 0, cp);
            const int ox = static_cast<int>(std::floor(x)) + x0;
            // The box is relative to the baseline, with negative y0 above it: baseline 16 and y0 =
            // -12 start the glyph at row 4.
            const int oy = static_cast<int>(std::lround(baseline)) + y0;
            for (int gy = 0; gy < gh; ++gy)
                for (int gx = 0; gx < gw; ++gx) {
                    const int px = ox + gx, py = oy + gy;
                    // Ink that overhangs the measured line is cut off here, which also keeps the
                    // index inside the buffer.
                    if (px < 0 || py < 0 || px >= img.width || py >= img.height) continue;
                    float& a = alpha[static_cast<size_t>(py) * static_cast<size_t>(img.width) + static_cast<size_t>(px)];
                    // Where neighbouring glyphs overlap the stronger coverage wins, so a shared
                    // pixel is neither summed nor overwritten by a fainter one.
                    a = std::max(a, static_cast<float>(glyph[static_cast<size_t>(gy) * static_cast<size_t>(gw) + static_cast<size_t>(gx)]) / 255.0f);
                }
        }
        x += static_cast<float>(advance) * scale;
        if (i + 1 < cps.size()) x += static_cast<float>(stbtt_GetCodepointKernAdvance(&face_->info, cp, cps[i + 1])) * scale;
    }
    img.rgba.resize(alpha.size() * 4);
    const auto channel = [](float v) { return static_cast<std::uint8_t>(std::lround(engine::Mathf::Clamp01(v) * 255)); };
    for (size_t i = 0; i < alpha.size(); ++i) {
        img.rgba[i * 4 + 0] = channel(color.r);
        img.rgba[i * 4 + 1] = channel(color.g);
        img.rgba[i * 4 + 2] = channel(color.b);
        img.rgba[i * 4 + 3] = channel(alpha[i] * color.a);
    }
    return img;
}

Image Font::RenderOutlined(const std::string& utf8, float pixelHeight, engine::Color color, engine::Color outline,
                           float outlinePixels) const {
    const Image text = Render(utf8, pixelHeight, color);
    if (text.Empty()) return text;
    // Room for the band plus one spare pixel on each side: a width of 2.5 gives 3 + 1 = 4, so the
    // image grows by 8 both ways.
    const int pad = std::max(0, static_cast<int>(std::ceil(outlinePixels)) + 1);
    Canvas letters(text.width + 2 * pad, text.height + 2 * pad, 1);
    letters.Blit(text, pad, pad);
    letters.Outline(outlinePixels, outline);
    const Image out = letters.ToImage();
    return out;
}

}  // namespace art
