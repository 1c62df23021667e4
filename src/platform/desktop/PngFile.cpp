// PNG encoding and decoding through stb, kept private to this file.
#include "platform/desktop/PngFile.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wduplicated-branches"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wuseless-cast"
#endif
// Static, so another library embedding stb for its own tools cannot clash with these symbols.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <cstring>

namespace platform {

// Checks the pixel buffer before stb sees it, then encodes straight from it without a copy. Both
// failures come back as an Error naming the path.
engine::Result<void> PngFile::Write(const std::string& path, const engine::Image& image) {
    // The encoder gets only a pointer and dimensions, so a buffer shorter than they imply would be
    // read past its end: 540 x 960 needs 2,073,600 bytes. The casts come before the multiplication
    // so that it is done in size_t, not int.
    if (image.Empty() || image.rgba.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        return engine::Error{"nothing to write to '" + path + "': the image is empty"};
    // The last argument is the row stride in bytes: rows are packed without padding, so 540 pixels
    // take 2160. stb returns 0 on failure.
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4))
        return engine::Error{"could not write '" + path + "' (is the folder there and writable?)"};
    return {};
}

engine::Result<engine::Image> PngFile::Read(const std::string& path) {
    engine::Image image;
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand every file to RGBA, with alpha 255 where it has none; channels
    // receives the file's own count, so it must not be used to size the buffer.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) return engine::Error{"could not read '" + path + "' as a PNG"};
    image.width = w;
    image.height = h;
    // Sized before the copy, because memcpy takes its length from this vector.
    image.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    std::memcpy(image.rgba.data(), data, image.rgba.size());
    // stb allocated this buffer, so it is released through stb once the image has its own copy.
    stbi_image_free(data);
    return image;
}

}  // namespace platform
