// Content by path: which paths are allowed and what a caller gets back for good and missing files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Pins down which strings count as content paths, then reads, parses and builds templates through
// Resources. Unsafe paths are tried with the disk root as the content root, so that only the path
// check can refuse them. The fixture writes a small folder anew for each test and points a
// Resources at it. Failures come back as error texts, which the tests compare because callers pass
// them on as they are.
class ResourcesUnsafePath : public ::testing::TestWithParam<std::string> {};

TEST_P(ResourcesUnsafePath, IsRefusedBeforeTouchingTheDisk) {
    const std::string& path = GetParam();
    EXPECT_FALSE(Resources::IsSafePath(path));
    Resources r;
    r.SetRoot("/");  // even a root that would make the path resolve must not help
    const Result<std::string> text = r.ReadText(path);
    EXPECT_FALSE(text.ok());
    EXPECT_NE(text.error().find("not a content path"), std::string::npos) << text.error();
    EXPECT_FALSE(r.Exists(path));
}

// The parameters are std::string so that the last one keeps its zero byte. As a C string it would
// be cut to "a", which is a good path.
INSTANTIATE_TEST_SUITE_P(Resources, ResourcesUnsafePath,
                         ::testing::Values("../x", "/etc/passwd", "a/../b", "a//b", "a\\b", "", "..", ".", "./a",
                                           "a/.", "a/", "/", "levels/..", std::string("a\0b", 3)));

// Dots are refused only where they make up a whole part of the path, so "..a", "a.." and ".hidden"
// are ordinary names.
TEST(ResourcesSafePath, OrdinaryContentPathsPass) {
    for (const char* path : {"a", "Levels/Level7", "skeletons/hero.json", "a/b/c.d", "..a", "a..", ".hidden"})
        EXPECT_TRUE(Resources::IsSafePath(path)) << path;
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Named after the running test, so that tests do not see each other's files.
        root = fs::path(QM_TEST_TMP) / "resources" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an earlier run left behind.
        fs::remove_all(root);
        fs::create_directories(root / "levels");
        // 13 bytes: seven of JSON, a line feed, a zero byte and "tail". The stream is a temporary,
        // so the file is closed and complete when the statement ends.
        std::ofstream(root / "levels" / "one.tmj", std::ios::binary) << std::string("{\"w\":5}\n\0tail", 13);
        resources.SetRoot(root.string());
    }
    fs::path root;
    Resources resources;
};

TEST_F(ResourcesTest, ReadsAFileUnderTheRoot) {
    const Result<std::string> text = resources.ReadText("levels/one.tmj");
    ASSERT_TRUE(text.ok()) << text.error();
    EXPECT_EQ(*text, std::string("{\"w\":5}\n\0tail", 13)) << "read in binary, whole";
    EXPECT_TRUE(resources.Exists("levels/one.tmj"));
    EXPECT_EQ(resources.Root(), root.string());
}

TEST_F(ResourcesTest, MissingFileOrFolderIsAnErrorInWords) {
    // "levels" does exist, but as a folder, and must give the same answer as a file that is not
    // there.
    for (const char* path : {"levels/two.tmj", "levels", "nothing/here.json"}) {
        const Result<std::string> text = resources.ReadText(path);
        EXPECT_FALSE(text.ok()) << path;
        EXPECT_EQ(text.error(), std::string("no content file '") + path + "'");
        EXPECT_FALSE(resources.Exists(path)) << path;
    }
}

// Load is the read-then-parse every loader goes through: the parser sees the whole file, its
// answer comes back as it is, and a file that cannot be read never reaches the parser.
TEST_F(ResourcesTest, LoadReadsThenParsesAndPassesEitherErrorOn) {
    int parses = 0;
    // Stands in for a real parser: it counts its calls, answers with the length it was given and
    // fails on empty text.
    auto size = [&](std::string_view text) -> Result<size_t> {
        ++parses;
        if (text.empty()) return Error{"empty"};
        return text.size();
    };
    const Result<size_t> good = resources.Load("levels/one.tmj", size);
    ASSERT_TRUE(good.ok()) << good.error();
    EXPECT_EQ(*good, 13u);
    const Result<size_t> missing = resources.Load("levels/two.tmj", size);
    EXPECT_EQ(missing.error(), "no content file 'levels/two.tmj'");
    EXPECT_EQ(parses, 1) << "a missing file is not parsed";
    // Opening the stream is enough to create an empty file.
    std::ofstream(root / "levels" / "empty.tmj", std::ios::binary);
    EXPECT_EQ(resources.Load("levels/empty.tmj", size).error(), "empty");
    // Named, each error says which file it is about.
    EXPECT_EQ(resources.Load("levels/two.tmj", size, "map").error(), "map: no content file 'levels/two.tmj'");
    // The parser's error does not know the file, so the path is added here. A read error, as in
    // the check above, already names it and only gets the word in front.
    EXPECT_EQ(resources.Load("levels/empty.tmj", size, "map").error(), "map 'levels/empty.tmj': empty");
    EXPECT_EQ(*resources.Load("levels/one.tmj", size, "map"), 13u);
}

}  // namespace

namespace {

TEST(ResourcesTemplateTest, LongestPrefixServesAndFailuresSayWhy) {
    engine::Resources r;
    EXPECT_NE(r.LoadTemplate("Levels/Level1").error().find("no template loader"), std::string::npos);
    r.SetTemplateLoader("Levels/", [](const std::string& path) -> Result<TemplatePtr> {
        // The template is named after the path it was asked for, which lets the test see that the
        // loader gets the full path and not the part after the prefix.
        return engine::MakeTemplate(path, {});
    });
    r.SetTemplateLoader("Levels/Special", [](const std::string&) -> Result<TemplatePtr> {
        return Error{"special levels are not shipped"};
    });
    r.SetTemplateLoader("Levels/Null", [](const std::string&) -> Result<TemplatePtr> { return TemplatePtr(); });
    ASSERT_TRUE(r.LoadTemplate("Levels/Level7").ok());
    EXPECT_EQ((*r.LoadTemplate("Levels/Level7"))->Name(), "Levels/Level7");
    // Both "Levels/" and "Levels/Special" fit this path, and the longer one answers. A prefix is
    // matched as text, so it need not end at a slash.
    EXPECT_EQ(r.LoadTemplate("Levels/Special1").error(), "special levels are not shipped");
    // The loader reports success with a null pointer, and LoadTemplate turns that into an error,
    // so callers need not test for null after ok().
    EXPECT_EQ(r.LoadTemplate("Levels/Null1").error(), "no template at 'Levels/Null1'") << "never a null success";
}

}  // namespace
