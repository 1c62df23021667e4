// Keeps the preference keys StringDefine names in one place: a key the game reads or writes is
// taken from StringDefine, never spelled out again at the call, where a typo would read the default
// for ever without a word.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "progress/StringDefine.h"

namespace fs = std::filesystem;

namespace {

using progress::StringDefine;

const std::vector<std::string>& Keys() {
    static const std::vector<std::string> keys = {
        StringDefine::CurrentLevel, StringDefine::Music,        StringDefine::Sound,
        StringDefine::Coin,         StringDefine::PlayerHeroSkin, StringDefine::TutComplete1,
        StringDefine::TutComplete2, StringDefine::TutComplete3};
    return keys;
}

// A preference call whose key is one of StringDefine's, written as a literal. (Scanned by hand:
// GCC 12 warns inside std::regex under the sanitizers.)
bool SpellsOutAKey(const std::string& code) {
    static const char* const calls[] = {"GetInt", "SetInt", "GetFloat", "SetFloat", "GetString", "SetString", "HasKey", "DeleteKey"};
    for (const char* call : calls) {
        const std::string name(call);
        for (size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
            size_t i = at + name.size();
            while (i < code.size() && (code[i] == ' ' || code[i] == '\t')) ++i;
            if (i >= code.size() || code[i] != '(') continue;
            ++i;
            while (i < code.size() && (code[i] == ' ' || code[i] == '\t')) ++i;
            if (i >= code.size() || code[i] != '"') continue;
            const size_t close = code.find('"', i + 1);
            if (close == std::string::npos) continue;
            const std::string key = code.substr(i + 1, close - i - 1);
            for (const std::string& k : Keys())
                if (key == k) return true;
        }
    }
    return false;
}

TEST(StringDefineSourceTest, PreferenceKeysAreTakenFromStringDefine) {
    std::vector<std::string> found;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(QM_SOURCE_DIR) / "src")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            const auto comment = line.find("//");
            const std::string code = comment == std::string::npos ? line : line.substr(0, comment);
            if (SpellsOutAKey(code)) found.push_back(entry.path().string() + ":" + std::to_string(n) + ": " + line);
        }
    }
    EXPECT_GT(files, 50);
    std::string all;
    for (const std::string& f : found) all += f + "\n";
    EXPECT_TRUE(found.empty()) << "take these keys from progress::StringDefine:\n" << all;
}

TEST(StringDefineSourceTest, TheCheckRecognisesASpelledOutKey) {
    for (const char* bad : {R"(prefs.GetInt("CurrentLevel", 1))", R"(GetWorld().Prefs().SetInt( "Coin", 5);)",
                            R"(store.HasKey("TutComplete2"))"})
        EXPECT_TRUE(SpellsOutAKey(bad)) << bad;
    for (const char* fine : {R"(prefs.GetInt(StringDefine::CurrentLevel, 1))", R"(prefs.GetInt("RateScreen", 0))",
                             R"(prefs.HasKey("FirstLogin"))", R"(Log::Info("Coin"))"})
        EXPECT_FALSE(SpellsOutAKey(fine)) << fine;
}

}  // namespace
