// Keeps every mutable static of the engine and the game per thread. The hint search plays whole
// games on a worker thread beside the window's game; one shared singleton (a `static X* instance`
// written by both) would make either game act on the other's objects, a fault that no single-
// threaded test can see. So the source itself is checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A static data member or function-local static that is neither constant nor per thread, or a
// namespace-scope `g_` variable that is not per thread.
bool SharedStatic(const std::string& code) {
    static const std::regex staticData(R"(^\s*(inline\s+)?static\s+(?!constexpr\b|const\b|thread_local\b|inline\b|void\b|_assert)[^()]*[;={]\s*$)");
    static const std::regex global(R"(^(?!\s*(thread_local|constexpr|const|static|extern)\b)\s*[A-Za-z_][\w:<>,\s\*]*\s\*?g_\w+\s*(=|;|\{))");
    return std::regex_search(code, staticData) || std::regex_search(code, global);
}

TEST(ThreadLocalSourceTest, EveryMutableStaticOfEngineAndGameIsPerThread) {
    std::vector<std::string> found;
    int files = 0;
    for (const char* dir : {"engine", "core", "actors", "boss", "services", "tutorial", "progress", "screens",
                            "monetisation", "sdk", "scenes"}) {
        const fs::path root = fs::path(QM_SOURCE_DIR) / "src" / dir;
        if (!fs::exists(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            ++files;
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                const auto comment = line.find("//");
                const std::string code = comment == std::string::npos ? line : line.substr(0, comment);
                // A static meant to be shared says so and why (immutable once set, or locked).
                if (line.find("shared across threads:") != std::string::npos) continue;
                if (SharedStatic(code)) found.push_back(entry.path().string() + ":" + std::to_string(n) + ": " + line);
            }
        }
    }
    EXPECT_GT(files, 100);
    EXPECT_TRUE(found.empty()) << "make these thread_local (or const):\n" << [&] {
        std::string all;
        for (const std::string& f : found) all += f + "\n";
        return all;
    }();
}

TEST(ThreadLocalSourceTest, TheCheckRecognisesSharedAndPerThreadForms) {
    for (const char* bad : {"    static GameController* instance;", "    static engine::Ref<ObjectPool> s_instance;",
                            "    static int LevelSelect;", "    static ClientState state;",
                            "    static std::vector<std::string> layers{\"Default\"};", "int g_nextInstanceId = 1;",
                            "World* g_current = nullptr;", "    inline static int count = 0;"})
        EXPECT_TRUE(SharedStatic(bad)) << bad;
    for (const char* good : {"    static thread_local GameController* instance;", "thread_local int g_nextInstanceId = 1;",
                             "    static constexpr int LevelToShowIRate = 5;", "    static const std::regex r;",
                             "    inline static const std::string loseAnimName = \"lose\";", "    static void Reset();",
                             "    static GameController* Find(int id);", "    thread_local LogState s;",
                             "    static_assert(sizeof bits == sizeof f);",
                             "    static std::vector<PlayMove> Candidates();"})
        EXPECT_FALSE(SharedStatic(good)) << good;
}

}  // namespace
