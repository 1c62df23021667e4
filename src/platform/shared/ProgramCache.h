// A linked shader program kept between runs, as the GL driver hands it out.
//
// Compiling even two tiny shaders makes a driver build its whole shading-language compiler first:
// under Mesa that is most of ten milliseconds and megabytes of memory at every start. Where the
// driver can hand a linked program out and take it back (GL_OES_get_program_binary), the renderer
// stores it here after the first run and loads it on the next, compiling only when the stored one
// is missing, damaged, made by another driver or for other shaders, or refused.
//
// The file: the magic line "QMPROG 1\n", then little-endian u32 key length and the key (the
// driver's vendor, renderer and version and a hash of both shader sources), u32 binary format,
// u32 binary length, u64 FNV-1a hash of the binary, the binary. It is written beside and renamed
// over, so a reader never sees half of one. No GL here; the renderer does the GL side.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Result.h"

namespace platform {

struct ProgramBinary {
    std::uint32_t format = 0;
    std::vector<std::uint8_t> bytes;
};

class ProgramCache {
public:
    static constexpr size_t kMaxBinaryBytes = 4u << 20;

    // What a stored program is good for: this driver, these shaders.
    static std::string Key(const std::string& vendor, const std::string& renderer, const std::string& version,
                           const std::string& vertexSource, const std::string& fragmentSource);

    // The program stored at `path` for `key`, or why there is none to use.
    static engine::Result<ProgramBinary> Read(const std::string& path, const std::string& key);

    // Stores `binary` for `key` at `path`, making its folder if need be, or says what went wrong.
    static engine::Result<void> Write(const std::string& path, const std::string& key, const ProgramBinary& binary);

    // The file's bytes, and back; exposed for tests of damaged files.
    static std::string Encode(const std::string& key, const ProgramBinary& binary);
    static engine::Result<ProgramBinary> Decode(const std::string& file, const std::string& key);
};

}  // namespace platform
