// Saves that survive a kill: a child process writes the preference store in a loop and is
// SIGKILLed at random moments; whatever is on disk must load as one whole completed save.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/store/FilePreferenceStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int kKills = 1000;

// Every key of save `n` is derived from n, so a file mixing two saves cannot pass as either.
void FillSave(PreferenceStore& store, int n) {
    store.SetInt("seq", n);
    store.SetInt("check", n * 7919 + 13);
    store.SetFloat("ratio", static_cast<float>(n) * 0.5f);
    // Long enough that a write takes a while and the kills land inside it.
    store.SetString("payload", std::string(4000 + n % 97, static_cast<char>('a' + n % 26)));
    for (int i = 0; i < 40; ++i) store.SetInt("k" + std::to_string(i), n + i);
}

// Which save the store holds, or -1 when it is not exactly one of them.
int WholeSave(const PreferenceStore& store) {
    const int n = store.GetInt("seq", -1);
    if (n < 0) return -1;
    MemoryPreferenceStore expected;
    FillSave(expected, n);
    const auto* file = dynamic_cast<const MemoryPreferenceStore*>(&store);
    return file && file->Values() == expected.Values() ? n : -1;
}

[[noreturn]] void WriteForever(const std::string& folder, int reportFd) {
    FilePreferenceStore store(folder);
    store.Load();
    int n = store.GetInt("seq", 0);
    for (;;) {
        ++n;
        FillSave(store, n);
        if (!store.Save()) ::_exit(3);
        // Reported only once the save returned: from here on the file must hold n or later.
        if (::write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) ::_exit(4);
    }
}

class KillSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test: CTest runs the tests of this suite side by side.
        folder = fs::path(QM_TEST_TMP) / "killsave" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    fs::path folder;
};

TEST_F(KillSaveTest, EveryKillLeavesOneWholeCompletedSave) {
    {
        FilePreferenceStore first(folder.string());
        first.Load();
        FillSave(first, 0);
        ASSERT_TRUE(first.Save()) << first.LastError();
    }
    std::mt19937 rng(20240607u);
    int reported = 0;  // the last save a child finished
    int killsMidWrite = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            WriteForever(folder.string(), fds[1]);
        }
        ::close(fds[1]);
        // From at once (inside the first load) to a few saves in.
        ::usleep(static_cast<useconds_t>(rng() % 3000));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself: " << status;
        int n = 0;
        int before = reported;
        while (::read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) reported = n;
        ::close(fds[0]);
        if (reported == before) ++killsMidWrite;

        FilePreferenceStore store(folder.string());
        ASSERT_EQ(store.Load(), FilePreferenceStore::LoadSource::File) << "kill " << kill << ": " << store.LastError();
        const int held = WholeSave(store);
        // The save in flight may or may not have landed; nothing older than the last finished one.
        ASSERT_TRUE(held == reported || held == reported + 1) << "kill " << kill << ": holds " << held << ", last finished "
                                                              << reported;
        reported = held;
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "prefs" || name == "prefs.bak") << "left behind: " << name;
    }
    RecordProperty("kills", kKills);
    RecordProperty("killsBeforeAnySave", killsMidWrite);
}

TEST_F(KillSaveTest, LoadRemovesOnlyTheTemporariesOfWritersThatAreGone) {
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string dead = std::to_string(gone), self = std::to_string(::getpid());
    const std::vector<std::string> removed = {"prefs.tmp-" + dead + "-1", "prefs.bak.tmp-" + dead + "-2"};
    // pid 1 always runs; our own temporaries may be a save in progress; other names are not ours.
    const std::vector<std::string> kept = {"prefs.tmp-1-1", "prefs.tmp-" + self + "-7", "prefs.tmp-x-1", "other.tmp-" + dead + "-1"};
    for (const auto& names : {removed, kept})
        for (const std::string& name : names) std::ofstream(folder / name) << "partial";

    FilePreferenceStore store(folder.string());
    store.Load();
    for (const std::string& name : removed) EXPECT_FALSE(fs::exists(folder / name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(folder / name)) << name;
}

}  // namespace
