// Reading and writing stored pictures.
#include "platform/shared/PictureCache.h"

#include "platform/shared/LittleEndian.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

namespace platform {

namespace {

// Keeps painted pictures on disk and hands them back when version, key and pixels all check out.
// Header and ReadHeader are the two halves of one layout, so a change to either must be made in
// the other, and in the length Read adds up for itself. Write goes from header to temporary file
// to rename; Read goes from path to header to pixels to hash. Encode and Decode do the same on a
// string in memory. The object's three strings are set in the constructor and merely read
// afterwards, so calls on several threads meet in the file system alone.
constexpr char kMagic[] = "QMPIC 1\n";
// Leaves out the literal's terminating zero, so 8 bytes are stored and compared.
constexpr size_t kMagicBytes = sizeof kMagic - 1;
constexpr size_t kMaxNameBytes = 1 << 16;      // a version or a key
constexpr int kMaxSide = 16384;                // no texture is larger

// FNV-1a over 64-bit words, the tail byte by byte: enough to tell a damaged file, fast enough
// that checking a window-sized picture costs a fraction of a millisecond.
std::uint64_t Hash(const std::uint8_t* data, size_t size) {
    std::uint64_t h = 14695981039346656037ull;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word = 0;
        // memcpy because the pixels need not be aligned for a 64-bit load. The word takes the
        // machine's own byte order, so the hash does too. With 20 bytes, two words are mixed here
        // and the last four bytes in the loop below.
        std::memcpy(&word, data + i, 8);
        h ^= word;
        h *= 1099511628211ull;
    }
    for (; i < size; ++i) {
        h ^= data[i];
        h *= 1099511628211ull;
    }
    return h;
}

std::uint64_t Hash(const std::string& s) { return Hash(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()); }

std::string Hex(std::uint64_t v) {
    // Sixteen digits, zero-padded, and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

std::string Header(const std::string& version, const std::string& key, const Picture& p) {
    std::string out(kMagic, kMagicBytes);
    PutU32(out, static_cast<std::uint32_t>(version.size()));
    out += version;
    PutU32(out, static_cast<std::uint32_t>(key.size()));
    out += key;
    for (const int v : {p.width, p.height, p.x0, p.y0, p.w, p.h}) PutU32(out, static_cast<std::uint32_t>(v));
    out += static_cast<char>(p.opaque ? 1 : 0);
    PutU64(out, Hash(p.rgba.data(), p.rgba.size()));
    return out;
}

// Reads the header up to the pixels; the picture's pixels are left empty, their hash in `hash`.
// Nothing when the header is not one for this version and key, or describes no possible picture.
std::optional<Picture> ReadHeader(ByteReader& r, const std::string& version, const std::string& key, std::uint64_t* hash) {
    std::string magic, storedVersion, storedKey;
    std::uint32_t bytes = 0;
    if (!r.Bytes(kMagicBytes, &magic) || magic != std::string(kMagic, kMagicBytes)) return std::nullopt;
    // The length is checked before the bytes are copied, so a damaged one cannot ask for a huge
    // string. The whole version is compared because the folder's name holds just its hash.
    if (!r.U32(&bytes) || bytes > kMaxNameBytes || !r.Bytes(bytes, &storedVersion) || storedVersion != version) return std::nullopt;
    if (!r.U32(&bytes) || bytes > kMaxNameBytes || !r.Bytes(bytes, &storedKey) || storedKey != key) return std::nullopt;
    Picture p;
    std::string opaque;
    if (!r.I32(&p.width) || !r.I32(&p.height) || !r.I32(&p.x0) || !r.I32(&p.y0) || !r.I32(&p.w) || !r.I32(&p.h) ||
        !r.Bytes(1, &opaque) || !r.U64(hash))
        return std::nullopt;
    const bool sides = p.width >= 0 && p.height >= 0 && p.width <= kMaxSide && p.height <= kMaxSide;
    const bool box = p.w >= 0 && p.h >= 0 && p.x0 >= 0 && p.y0 >= 0 && p.x0 + p.w <= p.width && p.y0 + p.h <= p.height;
    if (!sides || !box || (opaque[0] != 0 && opaque[0] != 1)) return std::nullopt;
    p.opaque = opaque[0] == 1;
    return p;
}

// Counts the trimmed box, not the whole picture: a 10 by 5 box is 200 bytes, whatever width and
// height say.
size_t PixelBytes(const Picture& p) { return static_cast<size_t>(p.w) * static_cast<size_t>(p.h) * 4; }

}  // namespace

// versionFolder_ is built from the members, since the parameters have been moved from by then;
// this relies on folder_ and version_ being declared before it.
PictureCache::PictureCache(std::string folder, std::string version)
    : folder_(std::move(folder)), version_(std::move(version)), versionFolder_(folder_ + "/" + Hex(Hash(version_))) {}

std::string PictureCache::PathOf(const std::string& key) const { return versionFolder_ + "/" + Hex(Hash(key)) + ".pic"; }

std::string PictureCache::Encode(const std::string& version, const std::string& key, const Picture& picture) {
    std::string out = Header(version, key, picture);
    out.append(picture.rgba.begin(), picture.rgba.end());
    return out;
}

std::optional<Picture> PictureCache::Decode(const std::string& file, const std::string& version, const std::string& key) {
    ByteReader r{file.data(), file.size()};
    std::uint64_t hash = 0;
    std::optional<Picture> p = ReadHeader(r, version, key, &hash);
    // What follows the header must be exactly the box's pixels, so both a cut file and one with
    // extra bytes are refused.
    if (!p || file.size() - r.at != PixelBytes(*p)) return std::nullopt;
    p->rgba.assign(file.begin() + static_cast<std::ptrdiff_t>(r.at), file.end());
    if (Hash(p->rgba.data(), p->rgba.size()) != hash) return std::nullopt;
    return p;
}

std::optional<Picture> PictureCache::Read(const std::string& key) const {
    // The header first, then the pixels straight into the picture: a backdrop is megabytes.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(PathOf(key).c_str(), "rb"), std::fclose);
    if (!file) return std::nullopt;
    // The header's exact length if it was written for this version and key: magic, two lengths,
    // both texts, six numbers, the opaque byte and the hash. A 5-byte version and a 10-byte key
    // give 8 + 8 + 5 + 10 + 24 + 1 + 8 = 64.
    std::string head(kMagicBytes + 8 + version_.size() + key.size() + 6 * 4 + 1 + 8, '\0');
    if (std::fread(head.data(), 1, head.size(), file.get()) != head.size()) return std::nullopt;
    ByteReader r{head.data(), head.size()};
    std::uint64_t hash = 0;
    std::optional<Picture> p = ReadHeader(r, version_, key, &hash);
    if (!p || r.at != head.size()) return std::nullopt;
    p->rgba.resize(PixelBytes(*p));
    if (!p->rgba.empty() && std::fread(p->rgba.data(), 1, p->rgba.size(), file.get()) != p->rgba.size()) return std::nullopt;
    if (std::fgetc(file.get()) != EOF) return std::nullopt;  // longer than it says
    if (Hash(p->rgba.data(), p->rgba.size()) != hash) return std::nullopt;
    return p;
}

engine::Result<void> PictureCache::Write(const std::string& key, const Picture& picture) const {
    // Refused up front, because Read takes the pixel count from the box and would never accept
    // such a file.
    if (PixelBytes(picture) != picture.rgba.size()) return engine::Error{"the picture's pixels do not fill its box"};
    std::error_code ec;
    std::filesystem::create_directories(versionFolder_, ec);
    if (ec) return engine::Error{"cannot make " + versionFolder_ + ": " + ec.message()};
    const std::string path = PathOf(key);
    // Other workers and other copies of the game may be writing too: each its own temporary file.
    const std::string temp = path + ".tmp" + std::to_string(static_cast<long>(getpid())) + "-" +
                             Hex(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    {
        std::FILE* file = std::fopen(temp.c_str(), "wb");
        if (!file) return engine::Error{"cannot write " + temp};
        const std::string head = Header(version_, key, picture);
        // A picture of no pixels (an empty text) has no pixel buffer to hand over at all.
        bool written = std::fwrite(head.data(), 1, head.size(), file) == head.size() &&
                       (picture.rgba.empty() || std::fwrite(picture.rgba.data(), 1, picture.rgba.size(), file) == picture.rgba.size());
        // fclose stands first so that the file is closed even after a failed write. Its result
        // counts because buffered bytes may reach the disk only now.
        written = std::fclose(file) == 0 && written;
        if (!written) {
            std::filesystem::remove(temp, ec);
            return engine::Error{"cannot write " + temp};
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // The message is put together before the removal, which overwrites ec.
        const std::string reason = "cannot replace " + path + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return engine::Error{reason};
    }
    return {};
}

// Removes each directory in the folder except this version's own; plain files stay. A folder that
// cannot be opened sets ec and the loop never starts.
void PictureCache::RemoveOtherVersions() const {
    std::error_code ec;
    const std::filesystem::path own(versionFolder_);
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, so one directory that cannot be removed does not end the sweep.
        std::error_code ignored;
        if (it->path() != own && it->is_directory(ignored)) std::filesystem::remove_all(it->path(), ignored);
    }
}

}  // namespace platform
