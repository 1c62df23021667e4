// The desktop game end to end under a virtual display: it opens level 1 for a new player, who
// closes the first lesson, draws a board that is not flat, a scripted drag on the hero's tower
// visibly changes the board, and the win is stored.
// And it is heard: OpenAL Soft's file writer stands in for a sound card, and what reaches it is
// the game's sound, loud enough and never clipped, its music the loop itself, seamless.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "art/Synthesize.h"
#include "engine/data/Resources.h"
#include "monetisation/FireBaseManager.h"
#include "platform/shared/Letterbox.h"
#include "platform/shared/LocalZone.h"
#include "platform/desktop/PngFile.h"
#include "platform/shared/ProgramCache.h"
#include "services/SoundList.h"

namespace {

#ifdef QM_DESKTOP_PATH

struct Look {
    size_t colours = 0;   // distinct colours, to 5 bits a channel
    double spread = 0;    // standard deviation of brightness
};

Look LookAt(const engine::Image& image) {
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
double Changed(const engine::Image& a, const engine::Image& b) {
    size_t changed = 0;
    const size_t n = static_cast<size_t>(a.width) * static_cast<size_t>(a.height);
    for (size_t i = 0; i < n * 4; i += 4) {
        int d = 0;
        for (size_t c = 0; c < 3; ++c) d = std::max(d, std::abs(static_cast<int>(a.rgba[i + c]) - static_cast<int>(b.rgba[i + c])));
        if (d > 24) ++changed;
    }
    return static_cast<double>(changed) / static_cast<double>(n);
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// The samples of a WAV file as OpenAL Soft's writer leaves it (16-bit or float, any channels),
// interleaved, in -1..1; empty when the file is not one.
std::vector<float> ReadWav(const std::string& bytes, int* channels, int* rate) {
    auto byte = [&](size_t at) { return static_cast<unsigned>(static_cast<std::uint8_t>(bytes[at])); };
    auto u16 = [&](size_t at) { return byte(at) | byte(at + 1) << 8; };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    std::vector<float> samples;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return samples;
    unsigned format = 0, bits = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const size_t size = std::min<size_t>(u32(at + 4), bytes.size() - at - 8);
        const size_t body = at + 8;
        if (id == "fmt " && size >= 16) {
            format = u16(body);
            *channels = static_cast<int>(u16(body + 2));
            *rate = static_cast<int>(u32(body + 4));
            bits = u16(body + 14);
            if (format == 0xFFFE && size >= 26) format = u16(body + 24);  // the extensible header's sub-format
        } else if (id == "data") {
            if (format == 3 && bits == 32) {
                samples.resize(size / 4);
                std::memcpy(samples.data(), bytes.data() + body, samples.size() * 4);
            } else if (format == 1 && bits == 16) {
                for (size_t i = 0; i + 1 < size; i += 2)
                    samples.push_back(static_cast<float>(static_cast<std::int16_t>(u16(body + i))) / 32768.0f);
            }
        }
        at = body + size + (size & 1);
    }
    return samples;
}

TEST(DesktopEndToEnd, ItsSoundReachesTheAudioOutputLoudEnoughAndNeverClipped) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed (Debian: xvfb)";
    const std::filesystem::path dir = std::filesystem::path(QM_TEST_TMP) / "desktop-sound";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    const std::filesystem::path wav = dir / "out.wav";
    std::ofstream(dir / "alsoft.conf") << "[general]\ndrivers = wave\n[wave]\nfile = " << wav.string() << "\n";
    // The music starts when the hero has landed; a new player closes the first lesson (one tap
    // shows all of it, the next closes it); the drag wins the level: steps, a fight, the sting.
    const std::string command = "ALSOFT_CONF='" + (dir / "alsoft.conf").string() + "' XDG_DATA_HOME='" + (dir / "data").string() +
                                "' XDG_CACHE_HOME='" + (dir / "cache").string() + "' xvfb-run -a -s '-screen 0 640x1024x24' '" + QM_DESKTOP_PATH +
                                "' --level 1 --script 'until dialogue; tap btnNext; tap btnNext; drag 0:0:u; wait 5; quit' > '" +
                                (dir / "log.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string log = ReadAll(dir / "log.txt");
    ASSERT_EQ(status, 0) << command << "\n" << log;
    if (log.find("no audio device") != std::string::npos) GTEST_SKIP() << "this OpenAL has no file writer:\n" << log;

    int channels = 0, rate = 0;
    const std::vector<float> samples = ReadWav(ReadAll(wav), &channels, &rate);
    ASSERT_GT(channels, 0) << "not a WAV file the writer would write: " << wav;
    ASSERT_GT(rate, 0);
    ASSERT_FALSE(samples.empty()) << log;
    // The scripted run does not wait for the clock, so its sounds come closer together than in
    // play: a harder test of the levels adding up.
    float peak = 0;
    double loudest = 0;
    const size_t window = static_cast<size_t>(rate / 10 * channels);
    for (size_t start = 0; start + window <= samples.size(); start += window) {
        double sum = 0;
        for (size_t i = start; i < start + window; ++i) {
            peak = std::max(peak, std::abs(samples[i]));
            sum += static_cast<double>(samples[i]) * samples[i];
        }
        loudest = std::max(loudest, std::sqrt(sum / static_cast<double>(window)));
    }
    EXPECT_GT(loudest, 0.02) << "the game was not heard";
    EXPECT_LT(peak, 0.99f) << "the mix clipped";
}

// The menu's music as a player hears it: opened at the menu with sound on, the window plays it
// through OpenAL Soft's file writer, and what the writer keeps is the loop Synthesize makes whole,
// scaled by the entry's volume: loud enough, never clipped, and on past the loop's end into its
// start again without a seam (no gap, no jump, no buffer played twice).
TEST(DesktopEndToEnd, TheMenuMusicHeardIsTheWholeLoopSeamlessAcrossItsEnd) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed (Debian: xvfb)";
    const std::filesystem::path dir = std::filesystem::path(QM_TEST_TMP) / "desktop-music";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    const std::filesystem::path wav = dir / "out.wav";
    std::ofstream(dir / "alsoft.conf") << "[general]\ndrivers = wave\nfrequency = 44100\nsample-type = float32\n[wave]\nfile = "
                                       << wav.string() << "\n";
    const engine::Resources resources;
    const engine::Result<services::SoundList> list = services::SoundList::Load(resources);
    ASSERT_TRUE(list.ok()) << list.error();
    const services::SoundListEntry* menu = nullptr;
    for (const services::SoundListEntry& e : list->entries)
        if (e.sound.audioType == services::AudioType::MenuMusic1 && !menu) menu = &e;
    ASSERT_TRUE(menu && menu->sound.clip);
    const float loopSeconds = menu->sound.clip->lengthSeconds;
    // Real frames at 60 a second (no script: the writer keeps real time), a little over one loop.
    const int frames = static_cast<int>((loopSeconds + 2.5f) * 60);
    const std::string command = "ALSOFT_CONF='" + (dir / "alsoft.conf").string() + "' XDG_DATA_HOME='" + (dir / "data").string() +
                                "' XDG_CACHE_HOME='" + (dir / "cache").string() + "' xvfb-run -a -s '-screen 0 640x1024x24' '" +
                                QM_DESKTOP_PATH + "' --frames " + std::to_string(frames) + " > '" + (dir / "log.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string log = ReadAll(dir / "log.txt");
    ASSERT_EQ(status, 0) << command << "\n" << log;
    if (log.find("no audio device") != std::string::npos) GTEST_SKIP() << "this OpenAL has no file writer:\n" << log;

    int channels = 0, rate = 0;
    const std::vector<float> interleaved = ReadWav(ReadAll(wav), &channels, &rate);
    ASSERT_GT(channels, 0) << "not a WAV file the writer would write: " << wav;
    ASSERT_EQ(rate, 44100);
    std::vector<float> heard(interleaved.size() / static_cast<size_t>(channels));
    for (size_t i = 0; i < heard.size(); ++i) heard[i] = interleaved[i * static_cast<size_t>(channels)];
    const engine::Result<std::vector<float>> whole = art::TrySynthesize(menu->synth, loopSeconds, rate);
    ASSERT_TRUE(whole.ok()) << whole.error();
    const std::vector<float>& loop = *whole;
    const size_t total = loop.size();

    // Where the music starts: the first clearly heard sample, then the offset nearby that matches
    // the loop's first half second best.
    const auto onset = std::find_if(heard.begin(), heard.end(), [](float s) { return std::abs(s) > 1e-3f; });
    ASSERT_NE(onset, heard.end()) << "nothing was heard\n" << log;
    const size_t probe = static_cast<size_t>(rate / 2);
    const auto Match = [&](size_t at) {
        double dot = 0, energy = 0;
        for (size_t k = 0; k < probe && at + k < heard.size(); ++k) {
            dot += static_cast<double>(heard[at + k]) * loop[k];
            energy += static_cast<double>(heard[at + k]) * heard[at + k];
        }
        return energy > 0 ? dot / std::sqrt(energy) : 0;
    };
    const size_t seen = static_cast<size_t>(onset - heard.begin());
    size_t start = seen;
    double best = Match(seen);
    for (size_t at = seen > 2000 ? seen - 2000 : 0; at < seen + 200; ++at) {
        const double score = Match(at);
        if (score > best) best = score, start = at;
    }
    // Up to shortly before the music stops with the game (the writer runs on for a moment while
    // the window closes).
    const auto last = std::find_if(heard.rbegin(), heard.rend(), [](float s) { return std::abs(s) > 1e-3f; });
    const size_t end = static_cast<size_t>(heard.rend() - last) - static_cast<size_t>(rate / 20);
    ASSERT_GT(end, start);
    const size_t span = end - start;
    ASSERT_GT(span, total + static_cast<size_t>(rate / 2)) << "the music did not play on past its loop's end: " << span << " samples";

    // The level the mixer gave it (the entry's volume, the output's panning), then how far what
    // was heard strays from the loop at that level, over all of it and around the loop's end.
    double dot = 0, energy = 0;
    for (size_t k = 0; k < span; ++k) {
        dot += static_cast<double>(heard[start + k]) * loop[k % total];
        energy += static_cast<double>(loop[k % total]) * loop[k % total];
    }
    const double level = dot / energy;
    EXPECT_GT(level, 0.1) << "the music is too quiet";
    double stray = 0, strayAtSeam = 0, loudness = 0, worst = 0;
    size_t worstAt = 0;
    float peak = 0;
    for (size_t k = 0; k < span; ++k) {
        const double off = std::abs(heard[start + k] - level * loop[k % total]);
        if (off > worst) worst = off, worstAt = k;
        stray += off * off;
        loudness += static_cast<double>(heard[start + k]) * heard[start + k];
        peak = std::max(peak, std::abs(heard[start + k]));
        if (k + static_cast<size_t>(rate / 10) > total && k < total + static_cast<size_t>(rate / 10)) strayAtSeam = std::max(strayAtSeam, off);
    }
    const double rms = std::sqrt(loudness / static_cast<double>(span));
    EXPECT_LT(std::sqrt(stray / static_cast<double>(span)), 0.01 * rms) << "what was heard is not the loop: the worst " << worst << " at "
                                                                   << static_cast<double>(worstAt) / rate << " s of the music";
    EXPECT_LT(strayAtSeam, 0.01 * level) << "the loop's end does not run into its start";
    EXPECT_GT(rms, 0.02) << "the music was not heard";
    EXPECT_LT(peak, 0.99f) << "the music clipped";
}

TEST(DesktopEndToEnd, AScriptedDragUnderAVirtualDisplayChangesTheBoard) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed (Debian: xvfb)";
    const std::filesystem::path dir = std::filesystem::path(QM_TEST_TMP) / "desktop-end-to-end";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    const std::string before = (dir / "before.png").string(), after = (dir / "after.png").string();
    // Level 1 greets a new player with its first lesson, closed as a player would; then the drag
    // raises the hero's tower.
    const std::string script = "until dialogue; tap btnNext; tap btnNext; wait 0.5; shot " + before + "; drag 0:0:u; wait 1; shot " +
                               after + "; wait 4.5; quit";
    const std::string command = "XDG_DATA_HOME='" + (dir / "data").string() + "' XDG_CACHE_HOME='" + (dir / "cache").string() +
                                "' xvfb-run -a -s '-screen 0 640x1024x24' '" +
                                QM_DESKTOP_PATH + "' --mute --level 1 --script '" + script + "' > '" + (dir / "log.txt").string() +
                                "' 2>&1";
    const auto LocalDate = [] {
        const std::int64_t now =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
        const std::int64_t local = now + platform::LocalOffsetMs(now);
        return monetisation::FireBaseManager::ShortDateText(local / 86400000);
    };
    const std::string dayBefore = LocalDate();
    const int status = std::system(command.c_str());
    const std::string dayAfter = LocalDate();
    const std::string log = ReadAll(dir / "log.txt");
    ASSERT_EQ(status, 0) << command << "\n" << log;

    // The script's fixed frames ran on a virtual clock; the first-run date stored for the player
    // is still the real local date (it was 1/1/2026, the virtual clock's own start).
    const std::string prefs = ReadAll(dir / "data" / "quillmere" / "prefs");
    const std::string stored = "s FirstLogin ";
    const size_t at = prefs.find(stored);
    ASSERT_NE(at, std::string::npos) << prefs;
    const std::string firstLogin = prefs.substr(at + stored.size(), prefs.find('\n', at) - at - stored.size());
    EXPECT_TRUE(firstLogin == dayBefore || firstLogin == dayAfter) << firstLogin << " is not " << dayBefore;

    const auto readBefore = platform::PngFile::Read(before);
    ASSERT_TRUE(readBefore.ok() && !readBefore->Empty()) << readBefore.error() << "\n" << log;
    const auto readAfter = platform::PngFile::Read(after);
    ASSERT_TRUE(readAfter.ok() && !readAfter->Empty()) << readAfter.error();
    const engine::Image& a = *readBefore;
    const engine::Image& b = *readAfter;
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

// A real mouse through the display server (xdotool's synthetic X events, as a hand on a mouse
// makes them): SDL's events, the window-to-board mapping and the pointer reach the game, in the
// default portrait window and in a landscape one where the board is scaled and centred.
TEST(DesktopEndToEnd, AMouseDragThroughTheDisplayServerWinsLevelOne) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed (Debian: xvfb)";
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed (Debian: xdotool)";
    struct Window {
        int width, height;
    };
    for (const Window w : {Window{540, 960}, Window{800, 600}}) {
        const std::string size = std::to_string(w.width) + "x" + std::to_string(w.height);
        SCOPED_TRACE(size);
        const std::filesystem::path dir = std::filesystem::path(QM_TEST_TMP) / ("desktop-mouse-" + size);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
        // The hero's tower in level 1 stands at (243, 630) of the 540 x 960 board, counted from the
        // top left; the board sits in the window as the letterbox fits it.
        const platform::Letterbox box = platform::Letterbox::Fit({static_cast<float>(w.width), static_cast<float>(w.height)}, {540, 960});
        const float scale = box.width / 540;
        const int x = static_cast<int>(box.x + 243 * scale);
        const int y = static_cast<int>(static_cast<float>(w.height) - box.y - box.height + 630 * scale);
        // The hero rises with its tower first and the first lesson is typed: a click on its box
        // closes it (where the game says the box is); the mouse goes down once the game listens.
        const std::string gameLog = (dir / "game.txt").string();
        std::ofstream(dir / "play.sh") << "'" << QM_DESKTOP_PATH << "' --mute --log --level 1 --window " << size
                                       << " --frames 600 --stats > '" << (dir / "stats.txt").string() << "' 2> '" << gameLog
                                       << "' &\n"
                                       << "game=$!\n"
                                       << "window=$(xdotool search --sync --name '^Quillmere$' | head -n 1)\n"
                                       << "for wait in $(seq 200); do grep -q 'Dialogue typed at' '" << gameLog
                                       << "' && break; sleep 0.1; done\n"
                                       << "at=$(grep -m 1 -o 'Dialogue typed at [0-9]*,[0-9]*' '" << gameLog << "' | sed 's/.* //')\n"
                                       << "xdotool mousemove --window \"$window\" \"${at%,*}\" \"${at#*,}\" click 1\n"
                                       << "for wait in $(seq 200); do grep -q 'Level 1 takes touches' '" << gameLog
                                       << "' && break; sleep 0.1; done\n"
                                       << "xdotool mousemove --window \"$window\" " << x << " " << y << " mousedown 1\n"
                                       << "for step in 1 2 3 4 5 6 7 8; do\n"
                                       << "  xdotool mousemove --window \"$window\" " << x << " $((" << y << " - 15 * step)); sleep 0.03\n"
                                       << "done\n"
                                       << "xdotool mouseup 1\n"
                                       << "wait \"$game\"\n";
        const std::string command = "XDG_DATA_HOME='" + (dir / "data").string() + "' XDG_CACHE_HOME='" + (dir / "cache").string() +
                                    "' xvfb-run -a -s '-screen 0 1024x1024x24' bash '" + (dir / "play.sh").string() + "' > '" +
                                    (dir / "log.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_EQ(status, 0) << command << "\n" << ReadAll(dir / "log.txt");
        const std::string stats = ReadAll(dir / "stats.txt");
        EXPECT_NE(stats.find("\"wins\":1,\"losses\":0"), std::string::npos) << stats << ReadAll(dir / "log.txt") << ReadAll(gameLog);
    }
}

TEST(DesktopEndToEnd, WithoutASoundCardTheGameSaysSoInOneLineAndTheLibrariesOnlyWithLog) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed (Debian: xvfb)";
    const std::filesystem::path dir = std::filesystem::path(QM_TEST_TMP) / "desktop-no-sound";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    // No sound card, on any machine: OpenAL Soft's ALSA backend asked for a device that is not there.
    std::ofstream(dir / "alsoft.conf") << "[general]\ndrivers = alsa\n[alsa]\ndevice = quillmere-no-such-device\n";
    const auto Run = [&](bool log) {
        const std::string err = (dir / (log ? "err-log.txt" : "err.txt")).string();
        const std::string command = "env -u ALSOFT_LOGLEVEL ALSOFT_CONF='" + (dir / "alsoft.conf").string() + "' XDG_DATA_HOME='" +
                                    (dir / "data").string() + "' XDG_CACHE_HOME='" + (dir / "cache").string() +
                                    "' xvfb-run -a -s '-screen 0 640x1024x24' '" + QM_DESKTOP_PATH + "' --level 1 --frames 3" +
                                    (log ? " --log" : "") + " > /dev/null 2> '" + err + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return ReadAll(err);
    };
    const std::string quiet = Run(false);
    EXPECT_NE(quiet.find("quillmere: no audio device, playing silent"), std::string::npos) << quiet;
    EXPECT_EQ(quiet.find("ALSA lib"), std::string::npos) << quiet;
    EXPECT_EQ(quiet.find("AL lib"), std::string::npos) << quiet;
    const std::string told = Run(true);
    EXPECT_NE(told.find("AL lib"), std::string::npos) << "--log shows what the libraries say:\n" << told;
}

// The backdrop composed once and copied each frame shows exactly the pixels its layers drawn one
// by one would, in a portrait window and in a wide one that mirrors copies of it at the sides.
TEST(DesktopEndToEnd, TheComposedBackdropLooksTheSameAsItsLayersDrawnEachFrame) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed (Debian: xvfb)";
    const std::filesystem::path dir = std::filesystem::path(QM_TEST_TMP) / "desktop-composed";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    for (const std::string window : {"540x960", "1280x720"}) {
        auto shot = [&](const std::string& name, const std::string& option) {
            const std::string path = (dir / (name + "-" + window + ".png")).string();
            const std::string command = "XDG_DATA_HOME='" + (dir / "data").string() + "' XDG_CACHE_HOME='" + (dir / "cache").string() +
                                        "' xvfb-run -a -s '-screen 0 1400x1024x24' '" + QM_DESKTOP_PATH + "' --mute --level 1 --window " +
                                        window + " " + option + " --script '1 shot " + path + "; 1.1 quit' > '" +
                                        (dir / "log.txt").string() + "' 2>&1";
            EXPECT_EQ(std::system(command.c_str()), 0) << command << "\n" << ReadAll(dir / "log.txt");
            engine::Result<engine::Image> image = platform::PngFile::Read(path);
            EXPECT_TRUE(image.ok()) << image.error();
            return image ? std::move(*image) : engine::Image{};
        };
        const engine::Image composed = shot("composed", "");
        const engine::Image layers = shot("layers", "--draw-layers");
        ASSERT_EQ(composed.width, layers.width) << window;
        ASSERT_EQ(composed.height, layers.height) << window;
        EXPECT_EQ(Changed(composed, layers), 0.0) << window;
        EXPECT_TRUE(composed.rgba == layers.rgba) << window << ": not the same pixels";
    }
}

// Repainting only what changed leaves the window with exactly the pixels a whole redraw would,
// frame after frame of moving scenes: level 1's first lesson, its figures idling, a move played
// to the win screen, and the menu; in a portrait window and a wide one.
TEST(DesktopEndToEnd, RepaintingOnlyWhatChangedLooksTheSameAsRedrawingEveryFrameWhole) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed (Debian: xvfb)";
    const std::filesystem::path dir = std::filesystem::path(QM_TEST_TMP) / "desktop-partial";
    std::filesystem::remove_all(dir);
    struct Scene {
        std::string name, options, window, steps;  // steps: script with SHOT where a frame is taken
    };
    const std::string idle = "SHOT; wait 0.05; SHOT; wait 0.3; SHOT";
    const Scene scenes[] = {
        {"level", "--level 1", "540x960",
         "wait 0.1; SHOT; until dialogue; wait 0.3; SHOT; tap btnNext; wait 0.1; SHOT; tap btnNext; wait 0.4; " + idle +
             "; drag 0:0:u; wait 0.1; SHOT; wait 0.1; SHOT; wait 0.3; SHOT; wait 0.6; SHOT; wait 1.5; SHOT"},
        {"level", "--level 1", "1280x720",
         "until dialogue; wait 0.3; SHOT; tap btnNext; tap btnNext; wait 0.4; " + idle + "; drag 0:0:u; wait 0.2; SHOT; wait 2; SHOT"},
        {"menu", "", "540x960", "wait 0.5; " + idle + "; wait 0.5; SHOT"},
    };
    for (const Scene& scene : scenes) {
        const std::string label = scene.name + "-" + scene.window;
        auto play = [&](const std::string& way, const std::string& option, std::string* stats) {
            const std::filesystem::path run = dir / (label + "-" + way);
            std::filesystem::create_directories(run / "data");
            std::string script = scene.steps;
            int shots = 0;
            for (size_t at; (at = script.find("SHOT")) != std::string::npos; ++shots)
                script.replace(at, 4, "shot " + (run / (std::to_string(shots) + ".png")).string());
            script += "; quit";
            const std::string command = "XDG_DATA_HOME='" + (run / "data").string() + "' XDG_CACHE_HOME='" + (dir / "cache").string() +
                                        "' xvfb-run -a -s '-screen 0 1400x1024x24' '" + QM_DESKTOP_PATH + "' --mute --stats " +
                                        scene.options + " --window " + scene.window + " " + option + " --script '" + script + "' > '" +
                                        (run / "out.txt").string() + "' 2>&1";
            EXPECT_EQ(std::system(command.c_str()), 0) << command << "\n" << ReadAll(run / "out.txt");
            *stats = ReadAll(run / "out.txt");
            std::vector<engine::Image> frames;
            for (int i = 0; i < shots; ++i) {
                engine::Result<engine::Image> image = platform::PngFile::Read((run / (std::to_string(i) + ".png")).string());
                EXPECT_TRUE(image.ok()) << label << " " << way << " frame " << i << ": " << image.error();
                frames.push_back(image ? std::move(*image) : engine::Image{});
            }
            return frames;
        };
        std::string partialStats, wholeStats;
        const std::vector<engine::Image> partial = play("partial", "", &partialStats);
        const std::vector<engine::Image> whole = play("whole", "--draw-whole", &wholeStats);
        EXPECT_NE(wholeStats.find("\"partialFrames\":0,"), std::string::npos) << "--draw-whole repaints every frame whole\n" << wholeStats;
        if (scene.name == "level" && partialStats.find("\"partialFrames\":0,") != std::string::npos)
            GTEST_SKIP() << "this GL driver cannot present part of the window and keep the rest:\n" << partialStats;
        ASSERT_EQ(partial.size(), whole.size()) << label;
        for (size_t i = 0; i < partial.size(); ++i) {
            ASSERT_FALSE(partial[i].Empty()) << label << " frame " << i;
            ASSERT_EQ(partial[i].width, whole[i].width) << label << " frame " << i;
            ASSERT_EQ(partial[i].height, whole[i].height) << label << " frame " << i;
            EXPECT_EQ(Changed(partial[i], whole[i]), 0.0) << label << " frame " << i;
            EXPECT_TRUE(partial[i].rgba == whole[i].rgba) << label << " frame " << i << ": not the same pixels";
        }
        // The frames are of a moving scene, or the comparison would prove little.
        EXPECT_FALSE(partial.front().rgba == partial.back().rgba) << label;
    }
}

// Resized while it repaints in part (wider, then narrower and taller, through the display server),
// the window goes on, and its last frame is the one a whole redraw started at the final size shows:
// the script's clock counts frames, so the figures stand in the same pose either way. (Scripted
// frames are not paced: 12 seconds of them last long enough for both resizes on a fast machine,
// where 3 seconds' worth had ended before the first.)
TEST(DesktopEndToEnd, AWindowResizedWhileRepaintingInPartShowsWhatAWholeRedrawAtItsNewSizeShows) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed (Debian: xvfb)";
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed (Debian: xdotool)";
    const std::filesystem::path dir = std::filesystem::path(QM_TEST_TMP) / "desktop-resized";
    std::filesystem::remove_all(dir);
    for (const char* run : {"resized", "whole"}) std::filesystem::create_directories(dir / run / "data");
    const std::string resized = (dir / "resized.png").string(), whole = (dir / "whole.png").string();
    std::ofstream(dir / "resize.sh") << "XDG_DATA_HOME='" << (dir / "resized" / "data").string() << "' XDG_CACHE_HOME='"
                                     << (dir / "cache").string() << "' '" << QM_DESKTOP_PATH
                                     << "' --mute --stats --level 1 --script 'wait 12; shot " << resized << "; quit' > '"
                                     << (dir / "resized" / "out.txt").string() << "' 2>&1 &\n"
                                     << "game=$!\n"
                                     << "window=$(xdotool search --sync --name '^Quillmere$' | head -n 1)\n"
                                     << "sleep 0.5; xdotool windowsize \"$window\" 800 600; sleep 0.3\n"
                                     << "xdotool windowsize \"$window\" 700 900\n"
                                     << "wait \"$game\"\n";
    const std::string command = "xvfb-run -a -s '-screen 0 1400x1024x24' bash '" + (dir / "resize.sh").string() + "' > '" +
                                (dir / "log.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string out = ReadAll(dir / "resized" / "out.txt");
    ASSERT_EQ(status, 0) << command << "\n" << ReadAll(dir / "log.txt") << out;
    const std::string wholeCommand = "XDG_DATA_HOME='" + (dir / "whole" / "data").string() + "' XDG_CACHE_HOME='" + (dir / "cache").string() +
                                     "' xvfb-run -a -s '-screen 0 1400x1024x24' '" + QM_DESKTOP_PATH +
                                     "' --mute --level 1 --window 700x900 --draw-whole --script 'wait 12; shot " + whole + "; quit' > '" +
                                     (dir / "whole" / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(wholeCommand.c_str()), 0) << wholeCommand << "\n" << ReadAll(dir / "whole" / "out.txt");
    if (out.find("\"partialFrames\":0,") != std::string::npos) GTEST_SKIP() << "this GL driver cannot present part of the window:\n" << out;
    const auto a = platform::PngFile::Read(resized);
    const auto b = platform::PngFile::Read(whole);
    ASSERT_TRUE(a.ok() && b.ok()) << out;
    ASSERT_EQ(a->width, 700) << "the shot is of the window at its final size";
    ASSERT_EQ(a->height, 900);
    ASSERT_EQ(b->width, 700);
    EXPECT_EQ(Changed(*a, *b), 0.0);
    EXPECT_TRUE(a->rgba == b->rgba) << "not the same pixels";
}

// The linked shader program is stored after the first run and taken on the next; a damaged one is
// refused and made again. Whichever way, the frame is the same to the pixel.
TEST(DesktopEndToEnd, TheStoredShaderProgramDrawsTheSameAndADamagedOneIsMadeAgain) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed (Debian: xvfb)";
    const std::filesystem::path dir = std::filesystem::path(QM_TEST_TMP) / "desktop-program";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    const std::filesystem::path stored = dir / "cache" / "quillmere" / "shader-program";
    auto run = [&](const std::string& name, std::string* log) {
        const std::string shot = (dir / (name + ".png")).string();
        const std::string command = "XDG_DATA_HOME='" + (dir / "data").string() + "' XDG_CACHE_HOME='" + (dir / "cache").string() +
                                    "' xvfb-run -a -s '-screen 0 640x1024x24' '" + QM_DESKTOP_PATH + "' --mute --log --level 1 --script '1 shot " +
                                    shot + "; 1.1 quit' > '" + (dir / "log.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        *log = ReadAll(dir / "log.txt");
        EXPECT_EQ(status, 0) << command << "\n" << *log;
        auto image = platform::PngFile::Read(shot);
        EXPECT_TRUE(image.ok() && !image->Empty()) << image.error();
        return std::move(image).ValueOr(engine::Image());
    };
    std::string log;
    const engine::Image compiled = run("compiled", &log);
    if (log.find("Compiling the shader program") == std::string::npos) GTEST_SKIP() << "this GL driver keeps no programs:\n" << log;
    EXPECT_NE(log.find("Compiling the shader program: no stored program"), std::string::npos) << log;
    ASSERT_TRUE(std::filesystem::exists(stored)) << log;
    // The backdrop's copy program, made when the level's backdrop is first composed, is kept too.
    EXPECT_TRUE(std::filesystem::exists(stored.string() + "-copy")) << log;

    const engine::Image loaded = run("loaded", &log);
    EXPECT_NE(log.find("Shader program loaded from " + stored.string() + "\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Shader program loaded from " + stored.string() + "-copy"), std::string::npos) << log;
    EXPECT_EQ(loaded.rgba, compiled.rgba);

    // A byte flipped near the end, inside the driver's part of the file.
    {
        std::fstream file(stored, std::ios::in | std::ios::out | std::ios::binary);
        file.seekg(-8, std::ios::end);
        const char c = static_cast<char>(file.get());
        file.seekp(-8, std::ios::end);
        file.put(static_cast<char>(c ^ 0x10));
    }
    const engine::Image remade = run("remade", &log);
    EXPECT_NE(log.find("Compiling the shader program: the stored program is damaged"), std::string::npos) << log;
    EXPECT_EQ(remade.rgba, compiled.rgba);
    run("loaded-again", &log);
    EXPECT_NE(log.find("Shader program loaded from"), std::string::npos) << "the remade program was stored again\n" << log;

    // Whole by our own check but not the driver's (as after a driver update under the same name).
    {
        const std::string file = ReadAll(stored);
        const auto keyBytes = static_cast<size_t>(static_cast<std::uint8_t>(file[9]) | static_cast<std::uint8_t>(file[10]) << 8);
        const std::string key = file.substr(13, keyBytes);
        engine::Result<platform::ProgramBinary> binary = platform::ProgramCache::Decode(file, key);
        ASSERT_TRUE(binary);
        binary->bytes[binary->bytes.size() - 8] ^= 0x10;
        ASSERT_TRUE(platform::ProgramCache::Write(stored.string(), key, *binary).ok());
    }
    const engine::Image refused = run("refused", &log);
    EXPECT_NE(log.find("The driver refused the stored shader program, compiling it"), std::string::npos) << log;
    EXPECT_EQ(refused.rgba, compiled.rgba);
}

// The pictures painted at the first start are kept and read back at the next; a damaged one is
// painted again and kept whole. Whichever way, the frame is the same to the pixel.
TEST(DesktopEndToEnd, KeptPicturesDrawTheSameAndADamagedOneIsPaintedAgain) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed (Debian: xvfb)";
    const std::filesystem::path dir = std::filesystem::path(QM_TEST_TMP) / "desktop-pictures";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    const std::filesystem::path kept = dir / "cache" / "quillmere" / "pictures";
    for (const std::string where : {"--level 1", ""}) {
        SCOPED_TRACE(where.empty() ? "menu" : where);
        auto run = [&](const std::string& name, std::string* log) {
            const std::string shot = (dir / (name + ".png")).string();
            const std::string command = "XDG_DATA_HOME='" + (dir / "data").string() + "' XDG_CACHE_HOME='" + (dir / "cache").string() +
                                        "' xvfb-run -a -s '-screen 0 640x1024x24' '" + QM_DESKTOP_PATH + "' --mute --log " + where +
                                        " --script '1 shot " + shot + "; 1.1 quit' > '" + (dir / "log.txt").string() + "' 2>&1";
            const int status = std::system(command.c_str());
            *log = ReadAll(dir / "log.txt");
            EXPECT_EQ(status, 0) << command << "\n" << *log;
            auto image = platform::PngFile::Read(shot);
            EXPECT_TRUE(image.ok() && !image->Empty()) << image.error();
            return std::move(image).ValueOr(engine::Image());
        };
        std::filesystem::remove_all(dir / "cache");
        std::string log;
        const engine::Image painted = run("painted", &log);
        EXPECT_NE(log.find("First frame: 0 pictures read from earlier starts"), std::string::npos) << log;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kept))
            if (entry.is_regular_file()) files.push_back(entry.path());
        ASSERT_GT(files.size(), 5u) << "the pictures were kept";
        std::sort(files.begin(), files.end());
        std::vector<std::string> bytes;
        for (const auto& f : files) bytes.push_back(ReadAll(f));

        const engine::Image read = run("read", &log);
        EXPECT_EQ(log.find("First frame: 0 pictures read"), std::string::npos) << log;
        EXPECT_TRUE(read.rgba == painted.rgba) << "the kept pictures draw the same frame";

        // Every third file damaged another way: cut short, a pixel changed, emptied.
        for (size_t i = 0; i < files.size(); i += 3) {
            std::string damaged = bytes[i];
            if (i % 9 == 0) damaged.resize(damaged.size() / 2);
            else if (i % 9 == 3) damaged[damaged.size() - 1] = static_cast<char>(damaged.back() ^ 0x20);
            else damaged.clear();
            std::ofstream(files[i], std::ios::binary | std::ios::trunc) << damaged;
        }
        const engine::Image repainted = run("repainted", &log);
        EXPECT_TRUE(repainted.rgba == painted.rgba) << "the damaged pictures were painted again, not drawn";
        for (size_t i = 0; i < files.size(); ++i) EXPECT_TRUE(ReadAll(files[i]) == bytes[i]) << files[i] << " is kept whole again";
    }
}

#endif

}  // namespace
