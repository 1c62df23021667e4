// The stored shader program: what was stored comes back only for the same driver and shaders, and
// a damaged, cut or foreign file is refused with a reason instead of reaching the driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/shared/ProgramCache.h"

namespace {

using platform::ProgramBinary;
using platform::ProgramCache;

// Three strings that tell the driver, then the two shader sources. The tests below all measure
// against this key.
const std::string kKey = ProgramCache::Key("Mesa", "llvmpipe (LLVM 15.0.6, 256 bits)", "OpenGL ES 2.0 Mesa 22.3.6", "vs", "fs");

// 300 bytes need more than one byte of length (300 = 0x012C), and i * 7 runs through all 256 byte
// values, zero and line ends included, so any text handling on the way to the file would show.
ProgramBinary Sample() {
    ProgramBinary b;
    b.format = 0x8741;
    for (int i = 0; i < 300; ++i) b.bytes.push_back(static_cast<std::uint8_t>(i * 7));
    return b;
}

TEST(ProgramCacheTest, TheKeyTellsDriversAndShadersApart) {
    // The same input must give the same key each time, or a stored program would not be found
    // again.
    EXPECT_EQ(kKey, ProgramCache::Key("Mesa", "llvmpipe (LLVM 15.0.6, 256 bits)", "OpenGL ES 2.0 Mesa 22.3.6", "vs", "fs"));
    EXPECT_NE(kKey, ProgramCache::Key("Mesa", "llvmpipe (LLVM 15.0.6, 256 bits)", "OpenGL ES 2.0 Mesa 23.0.0", "vs", "fs"));
    EXPECT_NE(kKey, ProgramCache::Key("Mesa", "llvmpipe (LLVM 15.0.6, 256 bits)", "OpenGL ES 2.0 Mesa 22.3.6", "vs", "fs2"));
    // The sources are kept apart too: moving text from one shader to the other is another program.
    EXPECT_NE(ProgramCache::Key("v", "r", "1", "ab", "c"), ProgramCache::Key("v", "r", "1", "a", "bc"));
}

TEST(ProgramCacheTest, WrittenThenReadGivesTheSameProgramAndMakesTheFolder) {
    // Removing "new" leaves two folder levels missing, and Write has to make both.
    const std::filesystem::path dir = std::filesystem::path(QM_TEST_TMP) / "program-cache" / "new" / "folder";
    std::filesystem::remove_all(dir.parent_path());
    const std::string path = (dir / "shader-program").string();
    // A missing file gets its own reason, apart from the ones for damage.
    EXPECT_EQ(ProgramCache::Read(path, kKey).error(), "no stored program");

    const auto written = ProgramCache::Write(path, kKey, Sample());
    ASSERT_TRUE(written.ok()) << written.error();
    const auto back = ProgramCache::Read(path, kKey);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->format, Sample().format);
    EXPECT_EQ(back->bytes, Sample().bytes);
    // Nothing left beside it: the temporary file was renamed over.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);

    // The file is intact here; the key alone gets it refused.
    EXPECT_EQ(ProgramCache::Read(path, ProgramCache::Key("Other", "gpu", "1", "vs", "fs")).error(),
              "the stored program was made by another driver or for other shaders");
    EXPECT_FALSE(ProgramCache::Write(path, kKey, ProgramBinary{}).ok()) << "an empty program is not stored";
}

struct Damage {
    const char* name;
    // Edits the copy it is given. A plain function pointer would not do, because some cases
    // capture lengthAt.
    std::function<void(std::string&)> apply;
    const char* why;
};

TEST(ProgramCacheTest, DamagedFilesAreRefusedWithAReason) {
    const std::string good = ProgramCache::Encode(kKey, Sample());
    // The 4-byte program length starts here. Setting its top byte turns 300 into 2130706732, which
    // must be refused as impossible before it is compared with the file's length; the same change
    // to the key length, at 9 + 3, runs past the end and counts as cut short.
    const size_t lengthAt = 9 + 4 + kKey.size() + 4;  // magic, key length, key, format
    const Damage cases[] = {
        {"empty", [](std::string& f) { f.clear(); }, "not a stored shader program"},
        {"another file", [](std::string& f) { f = "prefs 1\nCurrentLevel=i:3\n"; }, "not a stored shader program"},
        {"cut in the key", [](std::string& f) { f.resize(20); }, "the stored program is cut short"},
        {"cut in the header", [&](std::string& f) { f.resize(lengthAt + 2); }, "the stored program is cut short"},
        {"cut in the program", [](std::string& f) { f.pop_back(); }, "the stored program is not as long as it says"},
        {"grown", [](std::string& f) { f += "x"; }, "the stored program is not as long as it says"},
        {"a bit flipped", [](std::string& f) { f[f.size() - 10] = static_cast<char>(f[f.size() - 10] ^ 4); },
         "the stored program is damaged"},
        {"a huge length", [&](std::string& f) { f[lengthAt + 3] = '\x7f'; }, "the stored program has an impossible size"},
        {"a huge key", [](std::string& f) { f[9 + 3] = '\x7f'; }, "the stored program is cut short"},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each case, so that damages don't add up.
        std::string file = good;
        c.apply(file);
        EXPECT_EQ(ProgramCache::Decode(file, kKey).error(), c.why);
    }
    // The undamaged bytes decode, so the reasons above come from the damage and not from the
    // setup.
    const auto decoded = ProgramCache::Decode(good, kKey);
    EXPECT_TRUE(decoded) << decoded.error();
}

}  // namespace
