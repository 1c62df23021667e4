// Reading and writing the stored shader program.
#include "platform/shared/ProgramCache.h"

#include "platform/shared/LittleEndian.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

// Packs a linked shader program into one checked block of bytes and keeps that block in a file.
// Write refuses an empty or oversized binary, has Encode lay out the bytes, puts them in a
// temporary file and renames that over the target. Read checks the file's size, loads it and
// leaves the rest to Decode, which compares magic, key, length and hash before it hands the binary
// back. Both sides must be given the same string from Key. Failures come back as an error with a
// reason.
constexpr char kMagic[] = "QMPROG 1\n";
constexpr size_t kMagicBytes = sizeof kMagic - 1;
constexpr size_t kMaxKeyBytes = 4096;

// Xors each byte in before multiplying, and the product wraps at 64 bits by design. Empty input
// returns the starting constant. Changing either constant makes Decode reject programs already
// stored.
std::uint64_t Fnv1a(const std::uint8_t* data, size_t size) {
    std::uint64_t h = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i) {
        h ^= data[i];
        h *= 1099511628211ull;
    }
    return h;
}

engine::Error Fail(std::string reason) { return engine::Error{std::move(reason)}; }

}  // namespace

std::string ProgramCache::Key(const std::string& vendor, const std::string& renderer, const std::string& version,
                              const std::string& vertexSource, const std::string& fragmentSource) {
    // The zero byte marks where the vertex source ends, so "ab" with "c" and "a" with "bc" hash
    // differently.
    const std::string sources = vertexSource + '\0' + fragmentSource;
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(Fnv1a(reinterpret_cast<const std::uint8_t*>(sources.data()), sources.size())));
    return vendor + '\n' + renderer + '\n' + version + '\n' + hash;
}

std::string ProgramCache::Encode(const std::string& key, const ProgramBinary& binary) {
    std::string out(kMagic, kMagicBytes);
    PutU32(out, static_cast<std::uint32_t>(key.size()));
    out += key;
    PutU32(out, binary.format);
    PutU32(out, static_cast<std::uint32_t>(binary.bytes.size()));
    PutU64(out, Fnv1a(binary.bytes.data(), binary.bytes.size()));
    out.append(binary.bytes.begin(), binary.bytes.end());
    return out;
}

engine::Result<ProgramBinary> ProgramCache::Decode(const std::string& file, const std::string& key) {
    ByteReader r{file.data(), file.size()};
    std::string magic, storedKey;
    if (!r.Bytes(kMagicBytes, &magic) || magic != std::string(kMagic, kMagicBytes)) return Fail("not a stored shader program");
    std::uint32_t keyBytes = 0;
    if (!r.U32(&keyBytes) || keyBytes > kMaxKeyBytes || !r.Bytes(keyBytes, &storedKey)) return Fail("the stored program is cut short");
    if (storedKey != key) return Fail("the stored program was made by another driver or for other shaders");
    ProgramBinary binary;
    std::uint32_t size = 0;
    std::uint64_t hash = 0;
    if (!r.U32(&binary.format) || !r.U32(&size) || !r.U64(&hash)) return Fail("the stored program is cut short");
    if (size == 0 || size > kMaxBinaryBytes) return Fail("the stored program has an impossible size");
    // The binary must fill the rest of the file exactly, so both a truncated file and one with
    // extra bytes at the end are refused before anything is copied.
    if (file.size() - r.at != size) return Fail("the stored program is not as long as it says");
    binary.bytes.assign(file.begin() + static_cast<std::ptrdiff_t>(r.at), file.end());
    if (Fnv1a(binary.bytes.data(), binary.bytes.size()) != hash) return Fail("the stored program is damaged");
    return binary;
}

engine::Result<ProgramBinary> ProgramCache::Read(const std::string& path, const std::string& key) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return Fail("no stored program");
    // Checked before loading, so a huge file is never pulled into memory. The 64 spare bytes cover
    // the fixed fields: 9 for the magic, three 4-byte numbers and an 8-byte hash make 29.
    if (size > kMaxBinaryBytes + kMaxKeyBytes + 64) return Fail("the stored program has an impossible size");
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail("the stored program could not be read");
    std::stringstream bytes;
    bytes << in.rdbuf();
    return Decode(bytes.str(), key);
}

engine::Result<void> ProgramCache::Write(const std::string& path, const std::string& key, const ProgramBinary& binary) {
    if (binary.bytes.empty() || binary.bytes.size() > kMaxBinaryBytes) return Fail("the driver handed out no usable program");
    const std::filesystem::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) return Fail("cannot make " + target.parent_path().string() + ": " + ec.message());
    // Another copy of the game may be writing too: each writes its own temporary file.
    const std::string temp = path + ".tmp" + std::to_string(static_cast<long>(getpid()));
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        const std::string file = Encode(key, binary);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
        // Closing flushes what is still buffered, so a full disk shows up in the stream's state
        // before the test below.
        out.close();
        if (!out) {
            std::filesystem::remove(temp, ec);
            return Fail("cannot write " + temp);
        }
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        // The message is built first because the remove below overwrites ec.
        const std::string reason = "cannot replace " + path + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return Fail(reason);
    }
    return {};
}

}  // namespace platform
