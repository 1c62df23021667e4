// Keeps the game's sources clear of a GCC 12 coroutine fault: a lambda or braced temporary written
// inside a co_await operand is destroyed twice (its captures are freed while still in use). The
// sanitizer build found it through a Ref captured that way; naming the lambda first avoids it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool Space(char c) { return c == ' ' || c == '\t'; }

// Whether the text after a lambda's capture list, from `i`, opens its body: optional parameters,
// optional `mutable`, then `{`.
bool OpensLambdaBody(const std::string& s, size_t i) {
    while (i < s.size() && Space(s[i])) ++i;
    if (i < s.size() && s[i] == '(') {
        const size_t close = s.find(')', i);
        if (close == std::string::npos) return false;
        i = close + 1;
        while (i < s.size() && Space(s[i])) ++i;
    }
    if (s.compare(i, 7, "mutable") == 0) i += 7;
    while (i < s.size() && Space(s[i])) ++i;
    return i < s.size() && s[i] == '{';
}

// co_await F([..] ..) or co_await F(x, [..] ..) on one line, or co_await T{..}.
bool Risky(const std::string& code) {
    for (size_t at = code.find("co_await"); at != std::string::npos; at = code.find("co_await", at + 1)) {
        size_t i = at + 8;
        while (i < code.size() && Space(code[i])) ++i;
        while (i < code.size() && (std::isalnum(static_cast<unsigned char>(code[i])) || code[i] == '_' || code[i] == ':' ||
                                   code[i] == '<' || code[i] == '>'))
            ++i;
        while (i < code.size() && Space(code[i])) ++i;
        if (i < code.size() && code[i] == '{') return true;
        if (i >= code.size() || code[i] != '(') continue;
        const size_t end = std::min(code.find(';', i), code.size());
        for (size_t open = code.find('[', i); open < end; open = code.find('[', open + 1)) {
            const size_t close = code.find(']', open);
            if (close < end && OpensLambdaBody(code, close + 1)) return true;
        }
    }
    return false;
}

TEST(CoroutineSourceTest, NoLambdaOrBracedTemporaryInsideACoAwait) {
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
            if (Risky(code)) found.push_back(entry.path().string() + ":" + std::to_string(n) + ": " + line);
        }
    }
    EXPECT_GT(files, 50);
    EXPECT_TRUE(found.empty()) << "name the lambda or temporary before the co_await:\n" << [&] {
        std::string all;
        for (const std::string& f : found) all += f + "\n";
        return all;
    }();
}

TEST(CoroutineSourceTest, TheCheckRecognisesTheRiskyForms) {
    for (const char* bad : {"co_await WaitUntil([target] { return !target; });", "co_await engine::WaitUntil([&] { return done; });",
                            "co_await Holder{p};", "co_await WaitUntil(std::function<bool()>([p]() { return *p; }));"})
        EXPECT_TRUE(Risky(bad)) << bad;
    for (const char* fine : {"co_await WaitUntil(ready);", "co_await Tween::Move(o, {2, 0, 0}, 0.5f);",
                             "co_await engine::WaitSeconds(0.5f);", "co_await seq;", "co_await NextFrame();",
                             "co_await Wait(list[i]);"})
        EXPECT_FALSE(Risky(fine)) << fine;
}

}  // namespace
