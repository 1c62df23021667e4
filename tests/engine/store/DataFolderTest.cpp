// The game's data folder: which names are refused, appending lines in memory and on disk, and the
// World's default and replacement folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/store/FileDataFolder.h"
#include "engine/store/MemoryDataFolder.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// The label serves both as the test's name and as part of a folder name, so it must be unique and
// hold only characters that GoogleTest accepts in names. The name is a std::string because one
// case contains a NUL byte.
struct NameCase {
    const char* label;
    std::string name;
    bool safe;
};

class DataFolderNameTest : public ::testing::TestWithParam<NameCase> {};

// The process id keeps test processes that run side by side out of each other's folders, and lets
// each one delete its own tree.
std::string TempRoot() { return std::string(QM_TEST_TMP) + "/datafolder-" + std::to_string(::getpid()); }
std::string TempFolder(const std::string& leaf) { return TempRoot() + "/" + leaf; }

// Every run starts from an empty folder tree, so appends of an earlier run never show.
class CleanTempEnvironment : public ::testing::Environment {
public:
    void SetUp() override { std::filesystem::remove_all(TempRoot()); }
    void TearDown() override { std::filesystem::remove_all(TempRoot()); }
};
// The variable exists only so that its initialiser registers the environment before the tests
// start. GoogleTest takes ownership of the object, so it must not be deleted here.
const auto* const g_cleanTemp = ::testing::AddGlobalTestEnvironment(new CleanTempEnvironment);

TEST_P(DataFolderNameTest, BothFoldersRefuseTheSameNamesAndKeepWhatTheyAccept) {
    const NameCase& c = GetParam();
    EXPECT_EQ(DataFolder::IsSafeName(c.name), c.safe);

    MemoryDataFolder memory;
    FileDataFolder file(TempFolder(std::string("names-") + c.label));
    // The casts give both list elements the same type, which the braced list needs. Each check
    // then runs on both folders, so they cannot drift apart in what they accept.
    for (DataFolder* folder : {static_cast<DataFolder*>(&memory), static_cast<DataFolder*>(&file)}) {
        EXPECT_EQ(folder->AppendLine(c.name, "one"), c.safe);
        const std::optional<std::string> text = folder->ReadText(c.name);
        if (c.safe) {
            ASSERT_TRUE(text.has_value());
            EXPECT_EQ(*text, "one\n");
        } else {
            // A refused name must fail on reading as well, not just on writing.
            EXPECT_FALSE(text.has_value());
        }
    }
}

// The NUL case passes a length of 3, since a plain literal would end at the NUL and test the
// accepted name "a" instead. The last argument names each test after its label.
INSTANTIATE_TEST_SUITE_P(
    Names, DataFolderNameTest,
    ::testing::Values(NameCase{"plain", "analytics.jsonl", true}, NameCase{"dotted", "a.b.c", true},
                      NameCase{"hidden", ".notes", true}, NameCase{"empty", "", false},
                      NameCase{"slash", "logs/analytics.jsonl", false}, NameCase{"absolute", "/etc/passwd", false},
                      NameCase{"parent", "..", false}, NameCase{"dotdotinside", "a..b", false},
                      NameCase{"up", "../x", false}, NameCase{"dot", ".", false},
                      NameCase{"backslash", "a\\b", false}, NameCase{"newline", "a\nb", false},
                      NameCase{"nul", std::string("a\0b", 3), false}),
    [](const ::testing::TestParamInfo<NameCase>& p) { return std::string(p.param.label); });

TEST(DataFolderTest, LinesAppendInOrderAndFilesStaySeparate) {
    MemoryDataFolder memory;
    FileDataFolder file(TempFolder("order/nested"));  // folders are made at the first write
    for (DataFolder* folder : {static_cast<DataFolder*>(&memory), static_cast<DataFolder*>(&file)}) {
        // Reading before the first write yields no value, which keeps a missing file distinct from
        // an empty one.
        EXPECT_FALSE(folder->ReadText("log.txt").has_value());
        EXPECT_TRUE(folder->AppendLine("log.txt", "first"));
        EXPECT_TRUE(folder->AppendLine("other.txt", "elsewhere"));
        EXPECT_TRUE(folder->AppendLine("log.txt", ""));
        EXPECT_TRUE(folder->AppendLine("log.txt", "{\"x\":1}"));
        // The empty line was accepted and adds just its line break, so "first" is followed by two
        // breaks before the JSON text.
        EXPECT_EQ(folder->ReadText("log.txt").value_or("?"), "first\n\n{\"x\":1}\n");
        EXPECT_EQ(folder->ReadText("other.txt").value_or("?"), "elsewhere\n");
    }
}

TEST(DataFolderTest, ALineWithALineBreakIsRefusedWhole) {
    MemoryDataFolder memory;
    FileDataFolder file(TempFolder("breaks"));
    for (DataFolder* folder : {static_cast<DataFolder*>(&memory), static_cast<DataFolder*>(&file)}) {
        EXPECT_FALSE(folder->AppendLine("log.txt", "two\nlines"));
        EXPECT_FALSE(folder->AppendLine("log.txt", "carriage\rreturn"));
        // The refused calls did not even create the file, so no part such as "two" was written
        // before the break was noticed.
        EXPECT_FALSE(folder->ReadText("log.txt").has_value());
    }
}

TEST(DataFolderTest, AFolderThatCannotBeMadeFailsTheWriteWithoutACrash) {
    const std::string blocker = TempFolder("blocker");
    FileDataFolder maker(TempFolder(""));
    // Puts an ordinary file at the path that the next folder needs as a parent directory, so
    // creating "inner" beneath it has to fail.
    ASSERT_TRUE(maker.AppendLine("blocker", "a file where a folder should be"));
    FileDataFolder blocked(blocker + "/inner");
    EXPECT_FALSE(blocked.AppendLine("log.txt", "line"));
    EXPECT_FALSE(blocked.ReadText("log.txt").has_value());
}

TEST(DataFolderTest, TheWorldStartsWithAMemoryFolderAndNullRestoresIt) {
    World world;
    EXPECT_TRUE(world.Data().AppendLine("log.txt", "kept in memory"));
    MemoryDataFolder replacement;
    world.SetData(&replacement);
    EXPECT_EQ(&world.Data(), &replacement);
    // The line written earlier stays with the default folder; switching does not copy contents
    // into the replacement.
    EXPECT_FALSE(world.Data().ReadText("log.txt").has_value());
    // Null brings back the same default folder with its old line, not a new empty one. It also
    // detaches the replacement, which is declared after the world and so is destroyed before it.
    world.SetData(nullptr);
    EXPECT_EQ(world.Data().ReadText("log.txt").value_or("?"), "kept in memory\n");
}

}  // namespace
