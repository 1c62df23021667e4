// Parsing the desktop game's command line.
#include "app/desktop/DesktopOptions.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace desktop {

namespace {

// Turns the argument list into a DesktopOptions, or into an error at the first argument that does
// not fit. ParseDesktopOptions walks the list from left to right, so a repeated option overwrites
// its earlier value. Numbers pass through ParseLong, which checks the range and writes its result
// only on success; ParseWindow uses it for both halves of a size. Nothing is printed here:
// messages and usage text go back to the caller.
bool ParseLong(const std::string& text, long lo, long hi, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    // strtol reports overflow through errno, which is why it is cleared first. The test of *end
    // rejects trailing text such as "12x".
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool ParseWindow(const std::string& text, int& width, int& height) {
    // Splits at the first x, so "540x960x2" leaves "960x2" as the height, which ParseLong rejects.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    // Both halves go into locals first, so a bad height does not leave a new width behind.
    long w = 0, h = 0;
    if (!ParseLong(text.substr(0, x), 64, 16384, w) || !ParseLong(text.substr(x + 1), 64, 16384, h)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

const char* DesktopUsage() {
    return "usage: quillmere [--level N] [--level-file PATH] [--window WxH] [--fullscreen] [--mute] [--log]\n"
           "                 [--frames N] [--screenshot PATH] [--script \"STEPS\"] [--stats] [--gallery]\n"
           "                 [--draw-layers] [--draw-whole]\n";
}

engine::Result<DesktopOptions> ParseDesktopOptions(const std::vector<std::string>& args) {
    DesktopOptions o;
    std::string missing;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and advances i, so the loop does not read it again
        // as an option. Its look is not checked: "--level --mute" yields "--mute" as the value,
        // which then fails as a number.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                missing = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        // The flags, --help included, only set a field and parsing goes on, so a bad option after
        // --help still gives an error.
        if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--mute") o.mute = true;
        else if (a == "--log") o.log = true;
        else if (a == "--stats") o.stats = true;
        else if (a == "--gallery") o.gallery = true;
        else if (a == "--draw-layers") o.drawLayers = true;
        else if (a == "--draw-whole") o.drawWhole = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--level") {
            long n = 0;
            if (!value(v)) return engine::Error{missing};
            if (!ParseLong(v, 1, 9999, n))
                return engine::Error{"--level needs a level number from 1, not '" + v + "'"};
            o.level = static_cast<int>(n);
        } else if (a == "--level-file") {
            if (!value(o.levelFile)) return engine::Error{missing};
            if (o.levelFile.empty()) return engine::Error{"--level-file needs the path of a map"};
        } else if (a == "--window") {
            if (!value(v)) return engine::Error{missing};
            if (!ParseWindow(v, o.width, o.height))
                return engine::Error{"--window needs WIDTHxHEIGHT in pixels (64 to 16384), e.g. 540x960, not '" + v + "'"};
        } else if (a == "--frames") {
            if (!value(v)) return engine::Error{missing};
            // The limit is that of int although frames is a long.
            if (!ParseLong(v, 1, std::numeric_limits<int>::max(), o.frames))
                return engine::Error{"--frames needs a positive number of frames, not '" + v + "'"};
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return engine::Error{missing};
            if (o.screenshot.empty()) return engine::Error{"--screenshot needs a file name"};
        } else if (a == "--script") {
            if (!value(o.script)) return engine::Error{missing};
        } else {
            return engine::Error{"unknown option '" + a + "'"};
        }
    }
    // Runs after the loop so that the order of the options does not matter. A negative count can
    // only be the default, as --frames accepts nothing below 1. With a script the count stays at
    // -1.
    if (!o.screenshot.empty() && o.frames < 0 && o.script.empty()) o.frames = 60;
    return o;
}

}  // namespace desktop
