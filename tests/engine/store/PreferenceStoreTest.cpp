// The file preference store: round trips, end-of-frame writes, damaged files and failing disks.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/FilePreferenceStore.h"
#include "engine/store/UserFolders.h"
#include "engine/data/Log.h"
#include "support/TestWorld.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Values = std::map<std::string, PrefValue>;
using Step = FilePreferenceStore::SaveStep;
using Source = FilePreferenceStore::LoadSource;

// Reads raw bytes with no newline translation. A file that cannot be opened reads as an empty
// string, not as an error.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFileBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Values compare bit for bit, so -0.0 and NaN round trips are checked too.
bool SameValues(const Values& a, const Values& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [key, v] : a) {
        auto it = b.find(key);
        // The index is the stored type, so an int 1 and a float 1.0 count as different. The check
        // also has to come before std::get below, which throws when the variant holds another
        // type.
        if (it == b.end() || it->second.index() != v.index()) return false;
        if (const float* f = std::get_if<float>(&v)) {
            const float g = std::get<float>(it->second);
            if (std::memcmp(f, &g, sizeof g) != 0) return false;
        } else if (v != it->second) {
            return false;
        }
    }
    return true;
}

void Put(PreferenceStore& store, const std::string& key, const PrefValue& v) {
    if (const int* i = std::get_if<int>(&v)) store.SetInt(key, *i);
    else if (const float* f = std::get_if<float>(&v)) store.SetFloat(key, *f);
    else store.SetString(key, std::get<std::string>(v));
}

// kLater changes both keys found here and adds a third, so loading the wrong generation shows up
// in the comparison. It drops no key, so kLater laid over kEarlier gives kLater again.
const Values kEarlier = {{"coins", 12}, {"name", std::string("ann")}};
const Values kLater = {{"coins", 40}, {"name", std::string("ann\nbee")}, {"volume", 0.25f}};

// Gives each test a folder of its own and sorts log messages by level, so a test can tell a
// refused save (error) from a tolerated problem (warning).
class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Parameterised tests have slashes in their names, which would make nested folders.
        // "Preference/PreferenceStoreRoundTrip.ValueReadsBackAfterReload/Int" therefore becomes
        // one folder name with underscores.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        folder = fs::path(QM_TEST_TMP) / "prefs" / name;
        Reset();
        // Captures `this`, so the listener must be gone before the fixture is; TearDown removes
        // it. Levels other than Error and Warning land in `infos`.
        listener = Log::AddListener([this](LogLevel level, const std::string& m) {
            (level == LogLevel::Error ? errors : level == LogLevel::Warning ? warnings : infos).push_back(m);
        });
    }
    // Also gives the folder its write permission back. The read-only test can end early, by a skip
    // or a failed assertion, and the next run must still be able to clear the folder.
    void TearDown() override {
        Log::RemoveListener(listener);
        ::chmod(folder.c_str(), 0700);
    }

    // Tests that loop over several steps call this for each pass, so files and warnings of one
    // pass cannot satisfy the checks of the next. `infos` is not cleared.
    void Reset() {
        fs::remove_all(folder);
        fs::create_directories(folder);
        errors.clear();
        warnings.clear();
    }

    FilePreferenceStore Store() const { return FilePreferenceStore(folder.string()); }
    fs::path Main() const { return folder / "prefs"; }
    fs::path Bak() const { return folder / "prefs.bak"; }

    // Saves `values` as the only contents of a fresh store, the way a session would.
    void SaveValues(const Values& values) {
        FilePreferenceStore s = Store();
        // Loading and then deleting everything makes this a replacement, not a merge: after
        // kEarlier and then another set, the file holds only the second. A failed ASSERT leaves
        // just this helper, and the calling test goes on.
        s.Load();
        s.DeleteAll();
        for (const auto& [k, v] : values) Put(s, k, v);
        ASSERT_TRUE(s.Save()) << s.LastError();
    }

    std::set<std::string> FolderNames() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
        return names;
    }

    // Puts `damaged` in place of the main file (with kEarlier as backup when asked), loads, and checks
    // the store started from a complete earlier save or from nothing, with the damage kept aside.
    void ExpectRecovered(const std::string& damaged, bool withBackup, const std::string& why) {
        SCOPED_TRACE(why);
        errors.clear();
        warnings.clear();
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (withBackup) WriteFileBytes(folder / "prefs.bak", FilePreferenceStore::Encode(kEarlier));
        WriteFileBytes(folder / "prefs", damaged);

        FilePreferenceStore s(folder.string());
        const Source source = s.Load();
        EXPECT_EQ(source, withBackup ? Source::Backup : Source::Defaults);
        EXPECT_TRUE(SameValues(s.Values(), withBackup ? kEarlier : Values{}));
        // Together with the next check this shows a move: the damaged bytes leave the main name
        // and arrive unchanged under number 1, the first one free in a fresh folder.
        EXPECT_FALSE(fs::exists(folder / "prefs"));
        EXPECT_EQ(ReadFile(folder / "prefs.corrupt-1"), damaged);
        EXPECT_FALSE(warnings.empty());
    }

    fs::path folder;
    int listener = 0;
    std::vector<std::string> errors, warnings, infos;
};

// ---- round trip ----

struct RoundTripCase {
    const char* label;
    std::string key;
    PrefValue value;
};

class PreferenceStoreRoundTrip : public PreferenceStoreTest, public ::testing::WithParamInterface<RoundTripCase> {};

// Writes through one store and reads through another. The inner block destroys the first before
// the second loads.
TEST_P(PreferenceStoreRoundTrip, ValueReadsBackAfterReload) {
    const RoundTripCase& c = GetParam();
    {
        FilePreferenceStore s = Store();
        EXPECT_EQ(s.Load(), Source::Defaults);
        Put(s, c.key, c.value);
        Put(s, "neighbour", std::string("n"));  // a following line must survive whatever the key holds
        ASSERT_TRUE(s.Save()) << s.LastError();
    }
    FilePreferenceStore s = Store();
    EXPECT_EQ(s.Load(), Source::File);
    EXPECT_TRUE(SameValues(s.Values(), Values{{c.key, c.value}, {"neighbour", std::string("n")}}))
        << ReadFile(Main());
    EXPECT_TRUE(errors.empty() && warnings.empty());
}

// Puts the zero byte, the newline, the space, the percent sign and bytes above 127 into one
// string.
const std::string kAllBytes = [] {
    std::string s;
    for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
    return s;
}();

// Values at the edges of their type stand beside text that could be taken for the file's own
// syntax. The key "%41", for example, would come back as "A" if the percent sign were not escaped
// itself, and "crc32 00000000" must not pass for the check line.
INSTANTIATE_TEST_SUITE_P(Preference, PreferenceStoreRoundTrip,
    ::testing::Values(RoundTripCase{"Int", "level", 7}, RoundTripCase{"IntMin", "m", INT_MIN},
                      RoundTripCase{"IntMax", "m", INT_MAX}, RoundTripCase{"FloatHalf", "vol", 0.5f},
                      RoundTripCase{"FloatNegativeZero", "z", -0.0f},
                      RoundTripCase{"FloatSmallest", "d", std::numeric_limits<float>::denorm_min()},
                      RoundTripCase{"FloatMax", "big", std::numeric_limits<float>::max()},
                      RoundTripCase{"FloatInfinity", "inf", std::numeric_limits<float>::infinity()},
                      RoundTripCase{"FloatNaN", "nan", std::numeric_limits<float>::quiet_NaN()},
                      RoundTripCase{"EmptyKeyAndValue", "", std::string()},
                      RoundTripCase{"Spaces", "a key", std::string(" two  spaces ")},
                      RoundTripCase{"Newlines", "line\nkey", std::string("one\ntwo\r\n")},
                      RoundTripCase{"Equals", "a=b", std::string("=x==")},
                      RoundTripCase{"Percent", "%41", std::string("%%20%")},
                      RoundTripCase{"LooksLikeCheckLine", "crc32", std::string("crc32 00000000\n")},
                      RoundTripCase{"EveryByte", kAllBytes, kAllBytes},
                      RoundTripCase{"Utf8", "n\xC3\xA4me", std::string("\xE6\x97\xA5\xF0\x9F\x98\x80")},
                      RoundTripCase{"Long", "long", std::string(100000, 'x')}),
    [](const ::testing::TestParamInfo<RoundTripCase>& p) { return std::string(p.param.label); });

// A stored value is not converted: the int 3 is not read as 3.0 and the string "4" is not read as
// 4. To the getters a mismatch looks like a missing key, though HasKey still reports it.
TEST_F(PreferenceStoreTest, ReadingWithAnotherTypeGivesTheDefault) {
    SaveValues({{"i", 3}, {"f", 1.5f}, {"s", std::string("4")}});
    FilePreferenceStore s = Store();
    ASSERT_EQ(s.Load(), Source::File);
    EXPECT_EQ(s.GetInt("i", -1), 3);
    EXPECT_EQ(s.GetFloat("i", -1), -1);
    EXPECT_EQ(s.GetString("i", "d"), "d");
    EXPECT_EQ(s.GetInt("f", -1), -1);
    EXPECT_EQ(s.GetString("f", "d"), "d");
    EXPECT_EQ(s.GetInt("s", -1), -1);
    EXPECT_EQ(s.GetFloat("s", -1), -1);
    EXPECT_EQ(s.GetInt("absent", 9), 9);
    EXPECT_TRUE(s.HasKey("s"));
}

TEST_F(PreferenceStoreTest, DeletionsPersist) {
    SaveValues(kLater);
    {
        FilePreferenceStore s = Store();
        s.Load();
        s.DeleteKey("coins");
        ASSERT_TRUE(s.Save());
    }
    FilePreferenceStore s = Store();
    s.Load();
    EXPECT_FALSE(s.HasKey("coins"));
    EXPECT_TRUE(s.HasKey("volume"));
    s.DeleteAll();
    ASSERT_TRUE(s.Save());
    FilePreferenceStore again = Store();
    // An emptied store is saved as a valid file with no entries. It loads as File, not Defaults or
    // Backup, so the deleted values do not come back from the backup.
    EXPECT_EQ(again.Load(), Source::File);
    EXPECT_TRUE(again.Values().empty());
}

// ---- when writes happen ----

TEST_F(PreferenceStoreTest, EndOfFrameWritesOncePerFrameThatChangedSomething) {
    FilePreferenceStore s = Store();
    s.Load();
    s.EndOfFrame();
    EXPECT_EQ(s.WritesDone(), 0);
    EXPECT_FALSE(fs::exists(Main()));

    // Three changes in one frame, two of them to the same key, add up to one write.
    s.SetInt("a", 1);
    s.SetInt("a", 2);
    s.SetString("b", "x");
    EXPECT_EQ(s.WritesDone(), 0) << "nothing is written in the middle of a frame";
    s.EndOfFrame();
    EXPECT_EQ(s.WritesDone(), 1);
    s.EndOfFrame();
    s.SetInt("a", 2);  // same value: nothing changed
    s.DeleteKey("missing");
    s.EndOfFrame();
    EXPECT_EQ(s.WritesDone(), 1);
    s.DeleteKey("b");
    s.EndOfFrame();
    EXPECT_EQ(s.WritesDone(), 2);
    EXPECT_TRUE(s.Save()) << "nothing pending is a successful save";
    EXPECT_EQ(s.WritesDone(), 2);
}

TEST_F(PreferenceStoreTest, TheWorldFlushesAtTheEndOfTheFrame) {
    FilePreferenceStore s = Store();
    s.Load();
    testing_support::TestWorld t;
    // The world works on this very store through the pointer. `s` is declared before `t` and so
    // outlives it, and it is detached again before the test ends.
    t.world.SetPrefs(&s);
    t.world.Prefs().SetInt("best", 5);
    t.Frame();
    EXPECT_EQ(s.WritesDone(), 1);
    t.Frames(3);
    EXPECT_EQ(s.WritesDone(), 1);
    t.world.SetPrefs(nullptr);
    FilePreferenceStore reread = Store();
    reread.Load();
    EXPECT_EQ(reread.GetInt("best"), 5);
}

TEST_F(PreferenceStoreTest, BackupHoldsThePreviousSave) {
    SaveValues(kEarlier);
    EXPECT_FALSE(fs::exists(Bak())) << "the first save has nothing to back up";
    SaveValues(kLater);
    // Decodes the backup directly, since Load would take its values from the good main file.
    auto bak = FilePreferenceStore::Decode(ReadFile(Bak()));
    ASSERT_TRUE(bak.ok()) << bak.error();
    EXPECT_TRUE(SameValues(*bak, kEarlier));
    EXPECT_EQ(FolderNames(), (std::set<std::string>{"prefs", "prefs.bak"})) << "no temporary file left behind";
}

// ---- damaged files ----

TEST_F(PreferenceStoreTest, EveryTruncationIsDetected) {
    const std::string good = FilePreferenceStore::Encode(kLater);
    // Runs from a file of no bytes up to one that lacks only its last byte, the newline after the
    // checksum. Even that cut must be refused.
    for (size_t length = 0; length < good.size(); ++length) {
        const std::string cut = good.substr(0, length);
        ExpectRecovered(cut, true, "cut to " + std::to_string(length) + " bytes, with backup");
        ExpectRecovered(cut, false, "cut to " + std::to_string(length) + " bytes, no backup");
        if (HasFailure()) return;
    }
}

// A CRC-32 catches any single flipped bit in the data it covers. Flips in the check line itself
// have to be refused as well.
TEST_F(PreferenceStoreTest, EveryBitFlipIsDetected) {
    const std::string good = FilePreferenceStore::Encode(kLater);
    for (size_t bit = 0; bit < good.size() * 8; ++bit) {
        std::string flipped = good;
        // Bit 13, for example, is bit 5 of byte 1, so the mask is 1 << 5.
        flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
        // Even bits run with a backup and odd ones without, which covers both ways of recovering
        // without doubling the work.
        ExpectRecovered(flipped, bit % 2 == 0, "bit " + std::to_string(bit) + " flipped");
        if (HasFailure()) return;
    }
}

TEST_F(PreferenceStoreTest, KeptAsideFilesAreNeverReplaced) {
    WriteFileBytes(Main(), "first damage");
    Store().Load();
    WriteFileBytes(Main(), "second damage");
    FilePreferenceStore s = Store();
    EXPECT_EQ(s.Load(), Source::Defaults);
    EXPECT_EQ(ReadFile(folder / "prefs.corrupt-1"), "first damage");
    EXPECT_EQ(ReadFile(folder / "prefs.corrupt-2"), "second damage");
    // A new save after the damage writes a fresh file and leaves the kept ones alone.
    s.SetInt("a", 1);
    ASSERT_TRUE(s.Save());
    // No prefs.bak appears, because there was no good main file to keep when the save ran.
    EXPECT_EQ(FolderNames(), (std::set<std::string>{"prefs", "prefs.corrupt-1", "prefs.corrupt-2"}));
}

TEST_F(PreferenceStoreTest, MissingFileFallsBackToTheBackup) {
    SaveValues(kEarlier);
    SaveValues(kLater);
    fs::remove(Main());
    FilePreferenceStore s = Store();
    EXPECT_EQ(s.Load(), Source::Backup);
    EXPECT_TRUE(SameValues(s.Values(), kEarlier));
}

TEST_F(PreferenceStoreTest, DamagedFileAndBackupStartFromDefaults) {
    WriteFileBytes(Main(), "garbage");
    WriteFileBytes(Bak(), "older garbage");
    FilePreferenceStore s = Store();
    EXPECT_EQ(s.Load(), Source::Defaults);
    EXPECT_TRUE(s.Values().empty());
    EXPECT_EQ(ReadFile(folder / "prefs.corrupt-1"), "garbage");
    EXPECT_EQ(ReadFile(folder / "prefs.bak.corrupt-1"), "older garbage");
}

TEST_F(PreferenceStoreTest, OversizedFileIsRefusedAndKeptAside) {
    WriteFileBytes(Main(), std::string(FilePreferenceStore::kMaxFileBytes + 1, 'x'));
    FilePreferenceStore s = Store();
    EXPECT_EQ(s.Load(), Source::Defaults);
    EXPECT_EQ(fs::file_size(folder / "prefs.corrupt-1"), FilePreferenceStore::kMaxFileBytes + 1);
}

TEST_F(PreferenceStoreTest, DamagedMainFileDoesNotReplaceAGoodBackup) {
    SaveValues(kEarlier);
    SaveValues(kLater);
    const std::string bakBefore = ReadFile(Bak());
    FilePreferenceStore s = Store();
    ASSERT_EQ(s.Load(), Source::File);
    // The main file changes after a clean load, so the store cannot rely on what it saw then. If
    // the save copied this file over the backup, the last good set on disk would be lost.
    WriteFileBytes(Main(), "damaged while running");
    s.SetInt("coins", 41);
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(ReadFile(Bak()), bakBefore);
    EXPECT_FALSE(warnings.empty());
}

// ---- the format on its own ----

TEST(PreferenceStoreFormat, ChecksumIsTheStandardCrc32) {
    // This is the usual test input for CRC-32 with its well-known result; another polynomial or
    // bit order would give a different number.
    EXPECT_EQ(FilePreferenceStore::Checksum("123456789"), 0xCBF43926u);
    EXPECT_EQ(FilePreferenceStore::Checksum(""), 0u);
}

TEST(PreferenceStoreFormat, FileReadsAsDocumented) {
    const std::string text = FilePreferenceStore::Encode({{"a b", 1}, {"f", 1.0f}, {"s", std::string("x=\n")}});
    // Lines come in key order. The space becomes %20, `=` becomes %3D and the newline %0A, so a
    // raw space separates fields and a raw newline ends a line. Floats are stored as their bits:
    // 1.0f is 3f800000, which brings back the exact value.
    const std::string body = "quillmere-prefs 1\ni a%20b 1\nf f 3f800000\ns s x%3D%0A\n";
    char check[16];
    std::snprintf(check, sizeof check, "%08x", FilePreferenceStore::Checksum(body));
    EXPECT_EQ(text, body + "crc32 " + check + "\n");

    // The example in docs/preferences.md.
    const auto example = FilePreferenceStore::Decode(
        "quillmere-prefs 1\ni best%20level 7\nf music 3f000000\ns player%3Dname ann%0Abee\ncrc32 840404b1\n");
    ASSERT_TRUE(example.ok()) << example.error();
    EXPECT_TRUE(SameValues(*example, {{"best level", 7}, {"music", 0.5f}, {"player=name", std::string("ann\nbee")}}));
}

struct BadBodyCase {
    const char* label;
    std::string body;  // a correct check line is added, so only the structure is wrong
    // A piece of the expected message. It shows that the body was refused for this reason and not
    // by some other check.
    const char* errorPart;
};

class PreferenceStoreBadBody : public ::testing::TestWithParam<BadBodyCase> {};

TEST_P(PreferenceStoreBadBody, IsRefusedWithAReason) {
    const BadBodyCase& c = GetParam();
    char check[16];
    std::snprintf(check, sizeof check, "%08x", FilePreferenceStore::Checksum(c.body));
    const auto decoded = FilePreferenceStore::Decode(c.body + "crc32 " + check + "\n");
    EXPECT_FALSE(decoded.ok());
    EXPECT_NE(decoded.error().find(c.errorPart), std::string::npos) << decoded.error();
}

// The number 2147483648 is one above INT_MAX. "i a " has its separator but no digits, so the int
// is bad, while "s a" lacks the separator and gets the "expected" message. Hex digits are
// lowercase in floats and uppercase in escapes, and the other case is refused.
INSTANTIATE_TEST_SUITE_P(Preference, PreferenceStoreBadBody,
    ::testing::Values(BadBodyCase{"NoHeader", "", "header"}, BadBodyCase{"WrongMagic", "prefs 1\n", "line 1"},
                      BadBodyCase{"NewerVersion", "quillmere-prefs 2\n", "version 2"},
                      BadBodyCase{"DuplicateKey", "quillmere-prefs 1\ni a 1\ni a 2\n", "line 3: key appears twice"},
                      BadBodyCase{"UnknownType", "quillmere-prefs 1\nb a 1\n", "unknown type"},
                      BadBodyCase{"IntWithText", "quillmere-prefs 1\ni a 12x\n", "bad int"},
                      BadBodyCase{"IntTooLarge", "quillmere-prefs 1\ni a 2147483648\n", "bad int"},
                      BadBodyCase{"IntEmpty", "quillmere-prefs 1\ni a \n", "bad int"},
                      BadBodyCase{"FloatUppercase", "quillmere-prefs 1\nf a 3F800000\n", "bad float"},
                      BadBodyCase{"FloatShort", "quillmere-prefs 1\nf a 3f80\n", "bad float"},
                      BadBodyCase{"EscapeCut", "quillmere-prefs 1\ns a x%4\n", "bad escape"},
                      BadBodyCase{"EscapeLowercase", "quillmere-prefs 1\ns a %4a\n", "bad escape"},
                      BadBodyCase{"RawByteInKey", "quillmere-prefs 1\ns \x01 x\n", "bad escape in the key"},
                      BadBodyCase{"MissingValue", "quillmere-prefs 1\ns a\n", "expected"},
                      BadBodyCase{"ExtraField", "quillmere-prefs 1\ns a b c\n", "expected"},
                      BadBodyCase{"LongTypeName", "quillmere-prefs 1\nint a 1\n", "expected"}),
    [](const ::testing::TestParamInfo<BadBodyCase>& p) { return std::string(p.param.label); });

TEST(PreferenceStoreFormat, EntryCountIsCapped) {
    Values many;
    // The `<=` makes kMaxEntries + 1 distinct keys, one too many. Erasing one below leaves exactly
    // the limit, which must still decode.
    for (size_t i = 0; i <= FilePreferenceStore::kMaxEntries; ++i) many.emplace(std::to_string(i), 0);
    const auto tooMany = FilePreferenceStore::Decode(FilePreferenceStore::Encode(many));
    EXPECT_FALSE(tooMany.ok());
    EXPECT_NE(tooMany.error().find("entries"), std::string::npos) << tooMany.error();
    many.erase(many.begin());
    EXPECT_TRUE(FilePreferenceStore::Decode(FilePreferenceStore::Encode(many)).ok());
}

// ---- failing writes ----

class PreferenceStoreFailingStep : public PreferenceStoreTest, public ::testing::WithParamInterface<Step> {};

// A save that fails at one of these steps must leave three things as they were: the file on disk,
// the values in memory and the pending change, so that a later save can still write them.
TEST_P(PreferenceStoreFailingStep, KeepsTheOldFileAndTheValues) {
    SaveValues(kEarlier);
    const std::string before = ReadFile(Main());
    FilePreferenceStore s = Store();
    s.Load();
    s.SetInt("coins", 99);
    const Step failing = GetParam();
    s.SetFaultHook([failing](Step step) { return step == failing; });
    errors.clear();
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(ReadFile(Main()), before);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("not saved"), std::string::npos) << errors[0];
    EXPECT_FALSE(s.LastError().empty());
    EXPECT_EQ(s.GetInt("coins"), 99);
    // Were the change no longer pending, the Save further down would find nothing to do and report
    // success without writing.
    EXPECT_TRUE(s.Dirty());
    for (const std::string& name : FolderNames())
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name << " left behind";

    s.SetFaultHook(nullptr);
    EXPECT_TRUE(s.Save()) << "a later save succeeds once the disk recovers";
    FilePreferenceStore reread = Store();
    reread.Load();
    EXPECT_EQ(reread.GetInt("coins"), 99);
}

// These are the steps whose failure makes Save return false. KeepBackup and SyncFolder are absent
// because the save goes on without them, as the next test checks.
INSTANTIATE_TEST_SUITE_P(Preference, PreferenceStoreFailingStep,
                         ::testing::Values(Step::CreateFolder, Step::OpenTemp, Step::WriteTemp, Step::SyncTemp,
                                           Step::Replace));

TEST_F(PreferenceStoreTest, StepsAfterTheDataIsSafeOnlyWarn) {
    for (const Step failing : {Step::KeepBackup, Step::SyncFolder}) {
        Reset();
        SaveValues(kEarlier);
        const std::string bakBefore = fs::exists(Bak()) ? ReadFile(Bak()) : "";
        FilePreferenceStore s = Store();
        s.Load();
        s.SetInt("coins", 99);
        s.SetFaultHook([failing](Step step) { return step == failing; });
        EXPECT_TRUE(s.Save());
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(warnings.size(), 1u);
        if (failing == Step::KeepBackup) {
            EXPECT_EQ(fs::exists(Bak()) ? ReadFile(Bak()) : "", bakBefore);
        }
        FilePreferenceStore reread = Store();
        reread.Load();
        EXPECT_EQ(reread.GetInt("coins"), 99);
    }
}

TEST_F(PreferenceStoreTest, FolderThatIsAFileFailsCleanly) {
    WriteFileBytes(folder / "not-a-folder", "x");
    // The path given as folder names a regular file, so creating the folder cannot succeed,
    // whatever rights the user has. Loading treats this as having no save yet.
    FilePreferenceStore s((folder / "not-a-folder").string());
    EXPECT_EQ(s.Load(), Source::Defaults);
    s.SetString("k", "v");
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(s.GetString("k"), "v");
    EXPECT_EQ(ReadFile(folder / "not-a-folder"), "x");
}

TEST_F(PreferenceStoreTest, ReadOnlyFolderKeepsTheOldFile) {
    SaveValues(kEarlier);
    const std::string before = ReadFile(Main());
    ASSERT_EQ(::chmod(folder.c_str(), 0500), 0);
    // Root can write despite the mode, so the save would not fail there. TearDown restores the
    // mode after the skip.
    if (::access(folder.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that ignore folder modes";
    FilePreferenceStore s = Store();
    ASSERT_EQ(s.Load(), Source::File);
    s.SetInt("coins", 1);
    EXPECT_FALSE(s.Save());
    EXPECT_FALSE(errors.empty());
    ::chmod(folder.c_str(), 0700);
    EXPECT_EQ(ReadFile(Main()), before);
}

TEST_F(PreferenceStoreTest, FailedWritesAreNotRetriedEveryFrame) {
    FilePreferenceStore s = Store();
    s.Load();
    int attempts = 0;
    // Counts at CreateFolder but fails at the later WriteTemp. Each try passes the first step
    // once, so `attempts` is the number of tries and not of steps.
    s.SetFaultHook([&attempts](Step step) {
        if (step == Step::CreateFolder) ++attempts;
        return step == Step::WriteTemp;
    });
    s.SetInt("a", 1);
    for (int frame = 0; frame < 100; ++frame) s.EndOfFrame();
    EXPECT_GE(attempts, 1);
    // A hundred frames with a change pending may bring three tries at most, so a full disk does
    // not cost a write and a log line per frame.
    EXPECT_LE(attempts, 3);
    EXPECT_EQ(static_cast<int>(errors.size()), attempts);

    // An explicit save does not wait.
    const int before = attempts;
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(attempts, before + 1);
    s.SetFaultHook(nullptr);
    int frames = 0;
    // The length of the pause between tries is not fixed here. The limit only keeps a store that
    // has given up from hanging the test.
    while (s.Dirty() && frames < 10000) {
        s.EndOfFrame();
        ++frames;
    }
    EXPECT_FALSE(s.Dirty()) << "the store keeps trying now and then";
    EXPECT_EQ(s.WritesDone(), 1);
}

// ---- where the file lives ----

struct FolderCase {
    const char* xdg;
    const char* home;
    const char* expected;
};

class PreferenceStoreDefaultFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(PreferenceStoreDefaultFolder, FollowsTheDataHomeRules) {
    const FolderCase c = GetParam();
    auto env = [&c](const char* name) -> const char* {
        if (std::string(name) == "XDG_DATA_HOME") return c.xdg;
        if (std::string(name) == "HOME") return c.home;
        return nullptr;
    };
    EXPECT_EQ(FilePreferenceStore::DefaultFolder(env), c.expected);
}

// A relative XDG_DATA_HOME is ignored in favour of HOME, and a trailing slash is not doubled:
// "/data/" and "/data" give the same folder. A HOME of "/" gives "/.local", not "//.local".
INSTANTIATE_TEST_SUITE_P(Preference, PreferenceStoreDefaultFolder,
                         ::testing::Values(FolderCase{"/data", "/home/u", "/data/quillmere"},
                                           FolderCase{"/data/", "/home/u", "/data/quillmere"},
                                           FolderCase{nullptr, "/home/u", "/home/u/.local/share/quillmere"},
                                           FolderCase{"", "/home/u/", "/home/u/.local/share/quillmere"},
                                           FolderCase{"relative", "/home/u", "/home/u/.local/share/quillmere"},
                                           FolderCase{nullptr, "/", "/.local/share/quillmere"},
                                           FolderCase{nullptr, nullptr, ""}, FolderCase{"rel", "", ""}));

// The cache (the stored shader program) follows the same rules under its own variable.
TEST(UserFolders, TheCacheFollowsTheCacheHomeRules) {
    const char* cache = nullptr;
    // `cache` is captured by reference, so each assignment below changes what the next lookup
    // returns. XDG_DATA_HOME is set throughout to show that it does not affect the cache folder.
    auto env = [&cache](const char* name) -> const char* {
        if (std::string(name) == "XDG_CACHE_HOME") return cache;
        if (std::string(name) == "XDG_DATA_HOME") return "/data";
        if (std::string(name) == "HOME") return "/home/u";
        return nullptr;
    };
    EXPECT_EQ(engine::UserCacheFolder(env), "/home/u/.cache/quillmere");
    cache = "/var/cache/u/";
    EXPECT_EQ(engine::UserCacheFolder(env), "/var/cache/u/quillmere");
    cache = "relative";
    EXPECT_EQ(engine::UserCacheFolder(env), "/home/u/.cache/quillmere");
}

}  // namespace

namespace {

// A real crash: a child process dies (no clean-up, no destructors) at each step of a save, after
// the temporary file is written and flushed. The parent then loads what is on disk.
TEST_F(PreferenceStoreTest, CrashDuringASaveLeavesTheOldOrTheNewFileWhole) {
    for (const Step dieAt : {Step::SyncTemp, Step::KeepBackup, Step::Replace, Step::SyncFolder}) {
        SCOPED_TRACE(static_cast<int>(dieAt));
        Reset();
        SaveValues(kEarlier);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FilePreferenceStore s = Store();
            s.Load();
            for (const auto& [k, v] : kLater) Put(s, k, v);
            // _exit ends the child at once, skipping destructors and stream flushing as a crash
            // would. Status 0 tells the parent that the step was reached; 1 means that Save
            // returned without dying there.
            s.SetFaultHook([dieAt](Step step) {
                if (step == dieAt) ::_exit(0);
                return false;
            });
            s.Save();
            ::_exit(1);  // the hook should have ended the process first
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        FilePreferenceStore s = Store();
        s.Load();
        // Before the rename the old file stands; from the rename on, the new one does.
        const bool renamed = dieAt == Step::SyncFolder;
        Values expected = kEarlier;
        if (renamed)
            for (const auto& [k, v] : kLater) expected[k] = v;
        EXPECT_TRUE(SameValues(s.Values(), expected));
        // A leftover temporary file is allowed, since a dead process cannot tidy up. A .corrupt
        // name is not: it would mean that the crash left a file the store judged damaged.
        for (const std::string& name : FolderNames()) EXPECT_EQ(name.find(".corrupt"), std::string::npos) << name;
    }
}

}  // namespace
