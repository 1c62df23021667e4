// Screenshots on disk: painted or read-back images written and read as PNG files.
//
// Used by the desktop loop for --screenshot and scripted shots, and by the tests that check them.
// Both return an error text in words instead of failing loudly.
#pragma once

#include <string>

#include "art/Image.h"

namespace platform {

class PngFile {
public:
    // Writes an opaque or translucent RGBA image; empty on success, else why not.
    static std::string Write(const std::string& path, const art::Image& image);
    // Reads any PNG as RGBA; an empty image with `error` set when it cannot.
    static art::Image Read(const std::string& path, std::string* error = nullptr);
};

}  // namespace platform
