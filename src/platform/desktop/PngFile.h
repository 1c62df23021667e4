// Screenshots on disk: painted or read-back images written and read as PNG files.
//
// Used by the desktop loop for --screenshot and scripted shots, and by the tests that check them.
// Both return an error text in words instead of failing loudly.
#pragma once

#include <string>

#include "engine/draw/Image.h"
#include "engine/data/Result.h"

namespace platform {

class PngFile {
public:
    // Writes an opaque or translucent RGBA image, or says why not.
    static engine::Result<void> Write(const std::string& path, const engine::Image& image);
    // Reads any PNG as RGBA, or says why it cannot.
    static engine::Result<engine::Image> Read(const std::string& path);
};

}  // namespace platform
