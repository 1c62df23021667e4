// Keeps the layers of the code as they are written down: the engine includes only the engine and
// the standard library; the game's folders never include platform or app code (nor system
// headers: they reach the OS through the engine); the platform includes only the engine and its
// own folder. Read from every #include of src/, so a stray one fails here rather than in a review.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum class Layer { Engine, Game, Platform, Other };

const std::set<std::string>& GameFolders() {
    static const std::set<std::string> folders = {"core",     "actors",       "boss", "services", "tutorial",
                                                  "progress", "screens", "monetisation", "sdk",  "scenes"};
    return folders;
}

// The layer of a file by its first folder under src/.
Layer LayerOf(const std::string& folder) {
    if (folder == "engine") return Layer::Engine;
    if (folder == "platform") return Layer::Platform;
    if (GameFolders().count(folder)) return Layer::Game;
    return Layer::Other;
}

// The C++ standard headers have no extension; the few POSIX ones the engine's file code needs
// are named.
bool StandardHeader(const std::string& header) {
    static const std::set<std::string> posix = {"sys/stat.h", "sys/types.h", "unistd.h", "fcntl.h",
                                                "signal.h",   "dirent.h",    "errno.h"};
    return header.find('.') == std::string::npos || posix.count(header) > 0;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Why a file of `layer` may not include `header` (written in <> when `angle`); empty when it may.
std::string Broken(Layer layer, const std::string& header, bool angle) {
    switch (layer) {
        case Layer::Engine:
            if (angle) return StandardHeader(header) ? "" : "the engine includes only the standard library";
            return StartsWith(header, "engine/") ? "" : "the engine includes only the engine";
        case Layer::Game:
            if (angle) return StandardHeader(header) ? "" : "game code reaches the system through the engine";
            if (StartsWith(header, "platform/") || StartsWith(header, "app/")) return "game code never includes platform or app code";
            return "";
        case Layer::Platform:
            if (angle) return "";
            return StartsWith(header, "engine/") || StartsWith(header, "platform/")
                       ? ""
                       : "the platform includes only the engine and its own folder";
        case Layer::Other: return "";
    }
    return "";
}

struct Include {
    std::string header;
    bool angle = false;
};

// `#include <x>` or `#include "x"`, spaces allowed around the '#'.
bool ParseInclude(const std::string& line, Include& out) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return false;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return false;
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || (line[i] != '<' && line[i] != '"')) return false;
    const char close = line[i] == '<' ? '>' : '"';
    const size_t end = line.find(close, i + 1);
    if (end == std::string::npos || end == i + 1) return false;
    out.angle = close == '>';
    out.header = line.substr(i + 1, end - i - 1);
    return true;
}

TEST(LayerSourceTest, EveryIncludeKeepsToItsLayer) {
    const fs::path src = fs::path(QM_SOURCE_DIR) / "src";
    std::vector<std::string> broken;
    int files[4] = {0, 0, 0, 0};
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string folder = fs::relative(entry.path(), src).begin()->string();
        const Layer layer = LayerOf(folder);
        ++files[static_cast<int>(layer)];
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            Include inc;
            if (!ParseInclude(line, inc)) continue;
            const std::string why = Broken(layer, inc.header, inc.angle);
            if (!why.empty())
                broken.push_back(fs::relative(entry.path(), src).string() + ":" + std::to_string(n) + ": " + line + "  (" + why + ")");
        }
    }
    EXPECT_GT(files[static_cast<int>(Layer::Engine)], 50);
    EXPECT_GT(files[static_cast<int>(Layer::Game)], 50);
    EXPECT_GT(files[static_cast<int>(Layer::Platform)], 10);
    EXPECT_TRUE(broken.empty()) << "these includes cross a layer:\n" << [&] {
        std::string all;
        for (const std::string& b : broken) all += "  " + b + "\n";
        return all;
    }();
}

TEST(LayerSourceTest, TheRulesTellAllowedFromForbidden) {
    struct Case {
        Layer layer;
        const char* line;
        bool allowed;
    };
    const Case cases[] = {
        {Layer::Engine, "#include \"engine/scene/World.h\"", true},
        {Layer::Engine, "#include <vector>", true},
        {Layer::Engine, "#include <experimental/coroutine>", true},
        {Layer::Engine, "#include <sys/stat.h>", true},
        {Layer::Engine, "#include \"core/Board.h\"", false},
        {Layer::Engine, "#include \"art/Image.h\"", false},
        {Layer::Engine, "#include <SDL.h>", false},
        {Layer::Game, "#include \"engine/scene/World.h\"", true},
        {Layer::Game, "#include \"services/AudioManager.h\"", true},
        {Layer::Game, "  #  include \"platform/headless/HeadlessPlatform.h\"", false},
        {Layer::Game, "#include \"app/cli/HeadlessGame.h\"", false},
        {Layer::Game, "#include <GLES2/gl2.h>", false},
        {Layer::Game, "#include <emscripten.h>", false},
        {Layer::Platform, "#include \"platform/shared/DrawList.h\"", true},
        {Layer::Platform, "#include \"engine/draw/Image.h\"", true},
        {Layer::Platform, "#include <SDL.h>", true},
        {Layer::Platform, "#include \"art/PaintSprite.h\"", false},
        {Layer::Platform, "#include \"scenes/GameScene.h\"", false},
        {Layer::Other, "#include \"platform/desktop/PngFile.h\"", true},
    };
    for (const Case& c : cases) {
        Include inc;
        ASSERT_TRUE(ParseInclude(c.line, inc)) << c.line;
        EXPECT_EQ(Broken(c.layer, inc.header, inc.angle).empty(), c.allowed) << c.line;
    }
    Include none;
    EXPECT_FALSE(ParseInclude("// #include is how a file names another", none));
    EXPECT_EQ(LayerOf("tutorial"), Layer::Game);
    EXPECT_EQ(LayerOf("art"), Layer::Other);
}

}  // namespace
