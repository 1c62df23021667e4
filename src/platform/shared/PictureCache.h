// Painted pictures kept between runs, ready to upload.
//
// Painting a menu by code costs tens of milliseconds of several cores at every start, and a
// picture painted once is the same picture at the next start as long as the program and the
// content it paints from are the same (the painter is pure: engine::SpritePainter). So the
// PicturePainter keeps each picture it paints, as Prepare leaves it (trimmed, premultiplied), in a
// file of its own and reads it back at the next start instead of painting it again.
//
// The files live in a folder per `version` (the caller's word for everything the pictures depend
// on besides their requests: the program's build, its content files), one per picture, named by a
// hash of the request's key. A file: the magic line "QMPIC 1\n", little-endian u32 version length
// and the version, u32 key length and the key, i32 width, height, x0, y0, w, h, u8 opaque, u64
// hash of the pixels, then the w * h * 4 pixels. One that does not read back whole, for this
// version and this key, is no picture (cut short, damaged, from another build, another key with
// the same hash): the caller paints it and writes it anew. Files are written beside and renamed
// over, so a reader never sees half of one; two copies of the game may share the folder.
// Read and Write may be called from several threads at once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/data/Result.h"
#include "platform/shared/PicturePainter.h"

namespace platform {

class PictureCache {
public:
    // `folder` holds one folder per version (e.g. <user cache>/quillmere/pictures).
    PictureCache(std::string folder, std::string version);

    // The picture stored for `key`, or nothing when there is none to use.
    std::optional<Picture> Read(const std::string& key) const;
    // Stores `picture` for `key`, making the folders if need be, or says what went wrong.
    engine::Result<void> Write(const std::string& key, const Picture& picture) const;
    // Removes the pictures of every other version (an earlier build's), which nothing reads again.
    void RemoveOtherVersions() const;

    const std::string& VersionFolder() const { return versionFolder_; }
    std::string PathOf(const std::string& key) const;

    // A file's bytes, and back; exposed for tests of damaged files.
    static std::string Encode(const std::string& version, const std::string& key, const Picture& picture);
    static std::optional<Picture> Decode(const std::string& file, const std::string& version, const std::string& key);

private:
    std::string folder_, version_, versionFolder_;
};

}  // namespace platform
