// The desktop game end to end under a virtual display: it opens level 1, draws a board that is
// not flat, a scripted drag on the hero's tower visibly changes the board, and the win is stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/desktop/PngFile.h"

namespace {

#ifdef QM_DESKTOP_PATH

struct Look {
    size_t colours = 0;   // distinct colours, to 5 bits a channel
    double spread = 0;    // standard deviation of brightness
};

Look LookAt(const art::Image& image) {
    std::set<unsigned> colours;
    double sum = 0, sumSquares = 0;
    const size_t n = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    for (size_t i = 0; i < n; ++i) {
        const std::uint8_t* p = &image.rgba[i * 4];
        colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
        const double y = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
        sum += y;
        sumSquares += y * y;
    }
    const double mean = sum / static_cast<double>(n);
    return {colours.size(), std::sqrt(sumSquares / static_cast<double>(n) - mean * mean)};
}

// Fraction of pixels that differ clearly between two pictures of the same size.
double Changed(const art::Image& a, const art::Image& b) {
    size_t changed = 0;
    const size_t n = static_cast<size_t>(a.width) * static_cast<size_t>(a.height);
    for (size_t i = 0; i < n * 4; i += 4) {
        int d = 0;
        for (size_t c = 0; c < 3; ++c) d = std::max(d, std::abs(static_cast<int>(a.rgba[i + c]) - static_cast<int>(b.rgba[i + c])));
        if (d > 24) ++changed;
    }
    return static_cast<double>(changed) / static_cast<double>(n);
}

TEST(DesktopEndToEnd, AScriptedDragUnderAVirtualDisplayChangesTheBoard) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed (Debian: xvfb)";
    const std::filesystem::path dir = std::filesystem::path(QM_TEST_TMP) / "desktop-end-to-end";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    const std::string before = (dir / "before.png").string(), after = (dir / "after.png").string();
    // Level 1 is ready for input after its entrance; the drag raises the hero's tower.
    const std::string script = "2.5 shot " + before + "; 3 drag 0:0:u; 4 shot " + after + "; 8.5 quit";
    const std::string command = "XDG_DATA_HOME='" + (dir / "data").string() + "' xvfb-run -a -s '-screen 0 640x1024x24' '" +
                                QM_DESKTOP_PATH + "' --mute --level 1 --script '" + script + "' > '" + (dir / "log.txt").string() +
                                "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream logFile(dir / "log.txt");
    std::stringstream log;
    log << logFile.rdbuf();
    ASSERT_EQ(status, 0) << command << "\n" << log.str();

    std::string error;
    const art::Image a = platform::PngFile::Read(before, &error);
    ASSERT_FALSE(a.Empty()) << error << "\n" << log.str();
    const art::Image b = platform::PngFile::Read(after, &error);
    ASSERT_FALSE(b.Empty()) << error;
    ASSERT_EQ(a.width, 540);
    ASSERT_EQ(a.height, 960);
    ASSERT_EQ(b.width, a.width);

    // A drawn board, sky and figures: many colours and real contrast, not one cleared colour.
    const Look look = LookAt(a);
    EXPECT_GT(look.colours, 200u);
    EXPECT_GT(look.spread, 15.0);
    // The tower rose and the hero moved: a clear part of the picture changed.
    EXPECT_GT(Changed(a, b), 0.01);
    // The level was won by then, and the progress stored where the desktop keeps it.
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "quillmere" / "prefs"));
}

#endif

}  // namespace
