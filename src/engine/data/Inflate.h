// Decompression of DEFLATE data in its zlib (RFC 1950) and gzip (RFC 1952) wrappers, as Tiled
// writes compressed tile layers. Our own small decoder rather than a library: it is a few hundred
// lines, the browser build gets it without a port (Debian's emscripten has no offline zlib), and
// every platform runs the same code the fuzzer feeds.
//
// Decoding never throws and never reads or writes out of bounds: malformed, truncated or
// oversized input gives false with an error in words. `maxOutput` caps the decoded size, so a
// small hostile stream cannot expand without bound. Checksums (Adler-32, CRC-32 and the gzip
// length) are verified.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class Compression { Zlib, Gzip };

bool Inflate(const std::vector<std::uint8_t>& in, Compression wrapper, size_t maxOutput, std::vector<std::uint8_t>& out,
             std::string& error);

}  // namespace engine
