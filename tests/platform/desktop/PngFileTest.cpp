// Screenshots written and read back bit for bit; bad paths and empty pictures explained.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/desktop/PngFile.h"

namespace {

// Writes a small picture to a file and reads it back, then provokes failures in Write and Read,
// which come back as results carrying an error text.
TEST(DesktopPng, WritesAndReadsBackTheSamePixels) {
    std::filesystem::create_directories(QM_TEST_TMP);
    const std::string path = std::string(QM_TEST_TMP) + "/desktop-png-roundtrip.png";
    engine::Image image;
    image.width = 3;
    image.height = 2;
    // Six pixels of four bytes, row by row. The pixel 10, 20, 30, 40 is partly clear, so its
    // colours would change if they were multiplied by alpha on the way.
    image.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 40, 250, 250, 250, 255, 0, 0, 0, 0};
    const auto written = platform::PngFile::Write(path, image);
    ASSERT_TRUE(written.ok()) << written.error();
    const auto back = platform::PngFile::Read(path);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->rgba, image.rgba);
}

TEST(DesktopPng, FailuresAreExplainedNotThrown) {
    engine::Image empty;
    EXPECT_NE(platform::PngFile::Write(std::string(QM_TEST_TMP) + "/empty.png", empty).error().find("empty"), std::string::npos);
    engine::Image dot;
    dot.width = dot.height = 1;
    // A complete one-pixel picture, so that the missing folder is the only reason left for Write
    // to fail.
    dot.rgba = {1, 2, 3, 255};
    EXPECT_NE(platform::PngFile::Write("/nonexistent-folder/x.png", dot).error().find("could not write"), std::string::npos);
    const auto missing = platform::PngFile::Read("/nonexistent-folder/x.png");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("could not read"), std::string::npos);
}

}  // namespace
