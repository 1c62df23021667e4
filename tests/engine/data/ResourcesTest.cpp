// Content by path: which paths are allowed and what a caller gets back for good and missing files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ResourcesUnsafePath : public ::testing::TestWithParam<std::string> {};

TEST_P(ResourcesUnsafePath, IsRefusedBeforeTouchingTheDisk) {
    const std::string& path = GetParam();
    EXPECT_FALSE(Resources::IsSafePath(path));
    Resources r;
    r.SetRoot("/");  // even a root that would make the path resolve must not help
    std::string error;
    EXPECT_FALSE(r.ReadText(path, &error).has_value());
    EXPECT_NE(error.find("not a content path"), std::string::npos) << error;
    EXPECT_FALSE(r.Exists(path));
}

INSTANTIATE_TEST_SUITE_P(Resources, ResourcesUnsafePath,
                         ::testing::Values("../x", "/etc/passwd", "a/../b", "a//b", "a\\b", "", "..", ".", "./a",
                                           "a/.", "a/", "/", "levels/..", std::string("a\0b", 3)));

TEST(ResourcesSafePath, OrdinaryContentPathsPass) {
    for (const char* path : {"a", "Levels/Level7", "skeletons/hero.json", "a/b/c.d", "..a", "a..", ".hidden"})
        EXPECT_TRUE(Resources::IsSafePath(path)) << path;
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::path(QM_TEST_TMP) / "resources" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
        fs::create_directories(root / "levels");
        std::ofstream(root / "levels" / "one.tmj", std::ios::binary) << std::string("{\"w\":5}\n\0tail", 13);
        resources.SetRoot(root.string());
    }
    fs::path root;
    Resources resources;
};

TEST_F(ResourcesTest, ReadsAFileUnderTheRoot) {
    std::string error;
    const auto text = resources.ReadText("levels/one.tmj", &error);
    ASSERT_TRUE(text.has_value()) << error;
    EXPECT_EQ(*text, std::string("{\"w\":5}\n\0tail", 13)) << "read in binary, whole";
    EXPECT_TRUE(resources.Exists("levels/one.tmj"));
    EXPECT_EQ(resources.Root(), root.string());
}

TEST_F(ResourcesTest, MissingFileOrFolderIsAnErrorInWords) {
    for (const char* path : {"levels/two.tmj", "levels", "nothing/here.json"}) {
        std::string error;
        EXPECT_FALSE(resources.ReadText(path, &error).has_value()) << path;
        EXPECT_EQ(error, std::string("no content file '") + path + "'");
        EXPECT_FALSE(resources.Exists(path)) << path;
    }
    EXPECT_FALSE(resources.ReadText("levels/two.tmj").has_value()) << "the error text is optional";
}

}  // namespace

namespace {

TEST(ResourcesTemplateTest, LongestPrefixServesAndFailuresSayWhy) {
    engine::Resources r;
    std::string error;
    EXPECT_EQ(r.LoadTemplate("Levels/Level1", &error), nullptr);
    EXPECT_NE(error.find("no template loader"), std::string::npos);
    r.SetTemplateLoader("Levels/", [](const std::string& path, std::string*) { return engine::MakeTemplate(path, {}); });
    r.SetTemplateLoader("Levels/Special", [](const std::string&, std::string* why) -> engine::TemplatePtr {
        *why = "special levels are not shipped";
        return nullptr;
    });
    ASSERT_NE(r.LoadTemplate("Levels/Level7"), nullptr);
    EXPECT_EQ(r.LoadTemplate("Levels/Level7")->Name(), "Levels/Level7");
    EXPECT_EQ(r.LoadTemplate("Levels/Special1", &error), nullptr);
    EXPECT_EQ(error, "special levels are not shipped");
}

}  // namespace
