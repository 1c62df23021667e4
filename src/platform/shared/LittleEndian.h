// Little-endian numbers in the game's own stored files (pictures, shader programs): written onto
// the end of a string, read back from bytes without ever reading past their end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

inline void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline void PutU64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Reads from `data`; each read fails, and moves nothing, when too few bytes are left.
struct ByteReader {
    const char* data;
    size_t size;
    size_t at = 0;

    bool Bytes(size_t n, std::string* into) {
        if (size - at < n) return false;
        if (into) into->assign(data + at, n);
        at += n;
        return true;
    }
    bool U32(std::uint32_t* v) {
        if (size - at < 4) return false;
        *v = 0;
        for (size_t i = 0; i < 4; ++i) *v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(data[at + i])) << (8 * i);
        at += 4;
        return true;
    }
    bool I32(int* v) {
        std::uint32_t u = 0;
        if (!U32(&u)) return false;
        *v = static_cast<int>(static_cast<std::int32_t>(u));
        return true;
    }
    bool U64(std::uint64_t* v) {
        std::uint32_t lo = 0, hi = 0;
        if (!U32(&lo) || !U32(&hi)) return false;
        *v = static_cast<std::uint64_t>(hi) << 32 | lo;
        return true;
    }
};

}  // namespace platform
