// Pictures kept between runs: read back exactly as written, and a file that is not whole, not this
// build's or not this picture's is never taken for one; the painter paints it and writes it anew.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/shared/PictureCache.h"
#include "platform/shared/PicturePainter.h"

namespace {

using platform::ImageRequest;
using platform::Picture;
using platform::PictureCache;
using platform::PicturePainter;

// The folder is removed but not made again, so files from an earlier run can't satisfy a read, and
// a first write through the cache has to make it.
std::filesystem::path Fresh(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(QM_TEST_TMP) / name;
    std::filesystem::remove_all(dir);
    return dir;
}

// Binary mode keeps line ends as they are, since files are compared byte for byte. A file that
// can't be opened gives an empty string, not an error.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Replaces the whole file. The folder must already exist: a stream doesn't make one, and a failed
// open passes silently here.
void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The w x h box sits at (2, 1) in a picture 5 wider and 3 higher: Sample(3, 2) is 8 x 5 with 3 * 2
// * 4 = 24 bytes. `opaque` is stored as given and doesn't follow from the alpha bytes.
Picture Sample(int w, int h, bool opaque) {
    Picture p;
    p.width = w + 5;
    p.height = h + 3;
    p.x0 = 2;
    p.y0 = 1;
    p.w = w;
    p.h = h;
    p.opaque = opaque;
    // 37 is odd, so the low byte of i * 37 + 11 repeats only after 256 steps; in the samples used
    // here (at most 140 bytes) every byte differs and a shifted one shows.
    for (int i = 0; i < w * h * 4; ++i) p.rgba.push_back(static_cast<std::uint8_t>(i * 37 + 11));
    return p;
}

void ExpectSame(const Picture& a, const Picture& b) {
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.x0, b.x0);
    EXPECT_EQ(a.y0, b.y0);
    EXPECT_EQ(a.w, b.w);
    EXPECT_EQ(a.h, b.h);
    EXPECT_EQ(a.opaque, b.opaque);
    EXPECT_TRUE(a.rgba == b.rgba);
}

TEST(DesktopPictureCache, APictureReadsBackAsItWasWritten) {
    const std::filesystem::path dir = Fresh("picture-cache-round");
    const PictureCache cache(dir.string(), "build 1");
    // The last picture is empty: it must read back as a picture with no pixels, not as a miss.
    const struct {
        const char* key;
        Picture picture;
    } cases[] = {{"sprite:a:1x1@16", Sample(3, 2, false)}, {"sprite:b:2x1@32:repeat", Sample(7, 5, true)}, {"text:28:x", Picture{}}};
    for (const auto& c : cases) ASSERT_TRUE(cache.Write(c.key, c.picture).ok()) << c.key;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const std::optional<Picture> read = cache.Read(c.key);
        ASSERT_TRUE(read);
        ExpectSame(*read, c.picture);
        // The file holds exactly what Encode returns, so the damage test can edit Encode's result
        // and put it at PathOf by hand.
        EXPECT_TRUE(ReadAll(cache.PathOf(c.key)) == PictureCache::Encode("build 1", c.key, c.picture));
    }
    EXPECT_FALSE(cache.Read("sprite:never:1x1@16"));
    // Another build's pictures are another build's.
    EXPECT_FALSE(PictureCache(dir.string(), "build 2").Read("sprite:a:1x1@16"));
}

TEST(DesktopPictureCache, AFileThatIsNotWholeOrNotThisPicturesIsNoPicture) {
    const std::filesystem::path dir = Fresh("picture-cache-damaged");
    const PictureCache cache(dir.string(), "build 1");
    const std::string key = "sprite:a:1x1@16";
    const std::string good = PictureCache::Encode("build 1", key, Sample(4, 3, false));
    const size_t pixels = good.size() - 4 * 3 * 4;  // where the pixels start
    // Before the pixels come an 8-byte hash, a 1-byte opaque flag and six 4-byte numbers, so box
    // is pixels - 33 and the flag is at pixels - 9. Number 0 is the width, 2 a box offset, 4 a box
    // size.
    const size_t box = pixels - 8 - 1 - 6 * 4;       // where the six numbers start
    auto with = [&](size_t at, char c) {
        std::string s = good;
        s[at] = c;
        return s;
    };
    // Overwrites one of the six numbers, low byte first: -4 becomes FC FF FF FF. The cast to
    // unsigned makes the shifts work on the plain bit pattern.
    auto number = [&](size_t which, std::int32_t v) {
        std::string s = good;
        for (size_t i = 0; i < 4; ++i) s[box + which * 4 + i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
        return s;
    };
    // A box 5 wide still fits the 9 x 6 picture (2 + 5 <= 9) but needs 5 * 3 * 4 = 60 bytes where
    // 48 are stored, so it has to be checked against the pixels too. The changed top byte turns
    // the version length 7 into 2130706439, which must be refused before it is used as an offset.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"another kind of file", "\x89PNG\r\n\x1a\n" + good.substr(8)},
        {"cut in the header", good.substr(0, 20)},
        {"cut in the pixels", good.substr(0, good.size() - 5)},
        {"longer than it says", good + "x"},
        {"a pixel changed", with(pixels + 7, static_cast<char>(good[pixels + 7] ^ 0x01))},
        {"the pixels' hash changed", with(pixels - 3, static_cast<char>(good[pixels - 3] ^ 0x40))},
        {"another build's", PictureCache::Encode("build 0", key, Sample(4, 3, false))},
        {"another picture's under the same name", PictureCache::Encode("build 1", "sprite:b:1x1@16", Sample(4, 3, false))},
        {"a version length past the end", with(8 + 3, '\x7f')},
        {"a negative width", number(0, -4)},
        {"a box outside the picture", number(2, 1 << 20)},
        {"a box larger than its pixels", number(4, 5)},
        {"an opaque flag that is not one", with(pixels - 9, '\x02')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Nothing goes through cache.Write in this test, so the folder has to be made before
        // WriteAll.
        std::filesystem::create_directories(std::filesystem::path(cache.PathOf(key)).parent_path());
        WriteAll(cache.PathOf(key), c.bytes);
        EXPECT_FALSE(cache.Read(key));
        EXPECT_FALSE(PictureCache::Decode(c.bytes, "build 1", key));
    }
    // The same path and key with undamaged bytes: the refusals above came from the damage alone.
    WriteAll(cache.PathOf(key), good);
    EXPECT_TRUE(cache.Read(key)) << "the whole file is read";
}

// Paints sprites as 3 x 2 pictures coloured by their name and counts the paints: the game's
// painter as the cache sees it.
class CountingPainter final : public engine::SpritePainter {
public:
    // Mutable because the paint methods are const, atomic because prefetched pictures may be
    // painted on worker threads.
    mutable std::atomic<int> paints{0};
    engine::PaintedPart PaintSpritePart(const std::string& name, engine::Vector2, float, engine::Vector2, engine::Vector2) const override {
        ++paints;
        engine::PaintedPart part;
        part.image.width = 3;
        part.image.height = 2;
        // Red is 40 for "a" and 80 for "bb", and green runs from 0 to 50 over the six pixels, so a
        // swapped picture or a misplaced pixel shows.
        for (int i = 0; i < 6; ++i)
            for (const int c : {static_cast<int>(name.size() * 40), 10 * i, 200, 255}) part.image.rgba.push_back(static_cast<std::uint8_t>(c));
        part.fullWidth = 3;
        part.fullHeight = 2;
        return part;
    }
    // No related looks, so a prefetch queues just the picture asked for and the paint counts below
    // stay exact.
    std::vector<std::string> SpriteFamily(const std::string&) const override { return {}; }
    engine::Image PaintText(const std::string&, float, engine::Color, engine::Color, float) const override {
        ++paints;
        engine::Image letter;
        letter.width = letter.height = 1;
        letter.rgba = {255, 255, 255, 255};
        return letter;
    }
};

TEST(DesktopPictureCache, ThePainterPaintsOnlyWhatIsNotKeptAndKeepsWhatItPaints) {
    const std::filesystem::path dir = Fresh("picture-cache-painter");
    const std::vector<ImageRequest> requests = {ImageRequest::Sprite("a", {1, 1}, 16), ImageRequest::Sprite("bb", {1, 1}, 16),
                                                ImageRequest::Text("Play", 28)};
    // One start: paints (prefetched or on the spot), or reads what an earlier one kept.
    auto start = [&](const std::string& version, bool prefetch, std::vector<Picture>* pictures) {
        // Declared before the painter that uses it, so it is destroyed after it. Each start has a
        // new painter and cache, so only the files in `dir` carry over, and they must be complete
        // once the painter is gone.
        CountingPainter counting;
        PicturePainter painter(counting);
        painter.UseCache(std::make_unique<PictureCache>(dir.string(), version));
        if (prefetch)
            for (const ImageRequest& r : requests) painter.Prefetch(r);
        pictures->clear();
        for (const ImageRequest& r : requests) pictures->push_back(painter.Take(r));
        return counting.paints.load();
    };
    std::vector<Picture> painted, read;
    ASSERT_EQ(start("build 1", true, &painted), 3);
    for (const bool prefetch : {true, false}) {
        EXPECT_EQ(start("build 1", prefetch, &read), 0) << (prefetch ? "prefetched" : "taken");
        for (size_t i = 0; i < requests.size(); ++i) ExpectSame(read[i], painted[i]);
    }
    // Letters are painted each time: one paints faster than its file opens.
    {
        CountingPainter counting;
        PicturePainter painter(counting);
        painter.UseCache(std::make_unique<PictureCache>(dir.string(), "build 1"));
        painter.Take(ImageRequest::Glyph("P", 28));
        painter.Take(ImageRequest::Glyph("P", 28));
        EXPECT_EQ(counting.paints, 2);
    }

    // A damaged file is painted again and written whole; the others are still read.
    const PictureCache cache(dir.string(), "build 1");
    const std::string damagedPath = cache.PathOf(requests[1].Key());
    const std::string whole = ReadAll(damagedPath);
    WriteAll(damagedPath, whole.substr(0, whole.size() - 3));
    EXPECT_EQ(start("build 1", true, &read), 1);
    ExpectSame(read[1], painted[1]);
    EXPECT_TRUE(ReadAll(damagedPath) == whole) << "written whole again";
    // No paints now: the rewritten file is accepted by a new start, not just present.
    EXPECT_EQ(start("build 1", true, &read), 0);

    // A new build paints everything again, and its pictures replace the old build's.
    EXPECT_EQ(start("build 2", true, &read), 3);
    for (size_t i = 0; i < requests.size(); ++i) ExpectSame(read[i], painted[i]);
    // `cache` still stands for build 1, so this is the old folder; its removal has to be finished
    // when the build 2 start returns.
    EXPECT_FALSE(std::filesystem::exists(cache.VersionFolder())) << "the old build's pictures are removed";
    EXPECT_EQ(start("build 2", false, &read), 0);
}

}  // namespace
