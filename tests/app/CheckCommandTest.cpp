// quillmere-cli check, and the bad maps a designer makes in Tiled: each is refused by play and by
// check with its own message, and check lists every problem of a map at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/cli/CheckCommand.h"
#include "app/cli/PlayCommand.h"
#include "progress/Config.h"

namespace {

// Runs the check and play commands in process on map files and compares their exit codes and
// messages. Capture collects both output streams as plain text, and Check and Play wrap it for one
// command each. Play reports a bad map on the error stream with exit code 2, while check lists the
// problems on standard output with exit code 1. The tests go from one problem per map, through a
// map with many, to maps that load and are solved.
struct Ran {
    int exitCode = 0;
    std::string out, err;
};

// Takes any callable that writes to the two streams and returns an exit code. The streams are
// closed before their buffers are copied, because only then are pointer and length final.
template <typename Run>
Ran Capture(Run run) {
    char* outBuf = nullptr;
    char* errBuf = nullptr;
    size_t outLen = 0, errLen = 0;
    std::FILE* out = open_memstream(&outBuf, &outLen);
    std::FILE* err = open_memstream(&errBuf, &errLen);
    Ran r;
    r.exitCode = run(out, err);
    std::fclose(out);
    std::fclose(err);
    r.out.assign(outBuf, outLen);
    r.err.assign(errBuf, errLen);
    std::free(outBuf);
    std::free(errBuf);
    return r;
}

Ran Check(const std::vector<std::string>& args) {
    return Capture([&](std::FILE* out, std::FILE* err) { return cli::RunCheck(args, out, err); });
}

// Resets the shared configuration first, so that each call starts from the same state. The options
// have to parse even for a bad map, as the refusal is expected from RunPlay; the move given is
// only there to make the options complete.
Ran Play(const std::string& path) {
    progress::Config::Reset();
    const engine::Result<cli::PlayOptions> parsed = cli::ParsePlayOptions({"--level-file", path, "--moves", "0:0:u"});
    EXPECT_TRUE(parsed.ok()) << parsed.error();
    return Capture([&](std::FILE* out, std::FILE* err) { return cli::RunPlay(parsed.ValueOr(cli::PlayOptions()), out, err); });
}

std::string BadMap(const std::string& name) { return std::string(QM_SOURCE_DIR) + "/tests/fixtures/bad-maps/" + name; }

TEST(CheckCommandTest, EachBadMapIsRefusedByPlayAndCheckWithItsOwnMessage) {
    struct Case {
        const char* file;
        const char* play;   // a part of play's message on stderr
        const char* check;  // a part of check's line
    };
    // The first three problems read the same in both commands. For the last two, play and check
    // word them differently: play counts two heroes, for example, where check names the second
    // one.
    const Case cases[] = {
        {"truncated.tmx", "the map is not valid XML: line 17", "the map is not valid XML: line 17"},
        {"zstd.tmx", "tile data is compressed with 'zstd'", "tile data is compressed with 'zstd'"},
        {"unknown-kind.tmx", "object 2 ('dragon') has the kind 'Dragon'", "object 2 ('dragon') has the kind 'Dragon'"},
        {"two-heroes.tmx", "the map must place exactly one Player, it places 2", "object 2 ('second hero') is a second Player"},
        {"off-board.tmx", "object 2 ('enemy') stands off the board", "object 2 ('enemy') has no tower under it"},
    };
    std::set<std::string> playMessages, checkLines;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = BadMap(c.file);
        const Ran play = Play(path);
        EXPECT_EQ(play.exitCode, 2);
        EXPECT_EQ(play.out, "") << "no move is played on a map that does not load";
        EXPECT_NE(play.err.find(path + ": " + c.play), std::string::npos) << play.err;
        const Ran check = Check({path});
        EXPECT_EQ(check.exitCode, 1);
        // rfind with position 0 can only match at the very start, so this tests that the output
        // begins with the path.
        EXPECT_EQ(check.out.rfind(path + ": ", 0), 0u) << check.out;
        EXPECT_NE(check.out.find(c.check), std::string::npos) << check.out;
        EXPECT_EQ(check.out.find(": ok,"), std::string::npos) << check.out;
        playMessages.insert(play.err);
        checkLines.insert(check.out);
    }
    // The sets drop equal texts, so a size of five means that no two maps gave the same output.
    EXPECT_EQ(playMessages.size(), std::size(cases));
    EXPECT_EQ(checkLines.size(), std::size(cases));
}

TEST(CheckCommandTest, ListsEveryProblemOfAMapNamingTheObjectOrTile) {
    const std::string path = BadMap("many-problems.tmx");
    const Ran r = Check({path});
    EXPECT_EQ(r.exitCode, 1);
    // Listed in the order in which check must print them: tiles, theme, objects, then what the map
    // lacks as a whole. In the first two lines column minus row is 0 for both tiles of each pair,
    // as in 1 - 1 and 0 - 0.
    const char* expected[] = {
        "the tile at column 1, row 1 stands in the same screen column as the tile at column 0, row 0",
        "the tile at column 2, row 2 stands in the same screen column as the tile at column 0, row 0",
        "the map's theme 'Theme7' is not one of Theme1, Theme2, Theme3",
        "object 1 ('troll'): the enemy kind 'Troll' is not one of Lich, MightyGorgon, Sprite",
        "object 2 ('food') stands on the same tower as object 1 ('troll') (the tile at column 0, row 0)",
        "the map places no Player (the hero)",
        "object 3 ('lock') is a padlock, but the map has no Key to open it",
    };
    size_t at = 0;
    for (const char* e : expected) {
        // Each search begins at the previous hit, so a message printed too early is not found and
        // the order is tested too.
        const size_t found = r.out.find(path + ": " + e, at);
        EXPECT_NE(found, std::string::npos) << e << "\nin order, in:\n" << r.out;
        // Moves on only after a hit. With npos as the starting point, one lost message would make
        // all later ones fail as well.
        if (found != std::string::npos) at = found;
    }
    // One line for each expected problem, so seven newlines; an extra message fails here even if
    // the seven are found.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), static_cast<long>(std::size(expected)));
}

// The same level in two formats must give the same shortest solution, 2 moves, well within the
// limit of 4.
TEST(CheckCommandTest, SoundMapsInBothFormatsGetTheirShortestSolution) {
    const std::string tmx = std::string(QM_SOURCE_DIR) + "/tests/fixtures/tiled/Level3.tmx";
    const std::string tmj = std::string(QM_CONTENT_DIR) + "/levels/Level3.tmj";
    const Ran r = Check({tmj, tmx, "--max-moves", "4"});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find(tmj + ": ok, shortest solution 2 moves: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(tmx + ": ok, shortest solution 2 moves: "), std::string::npos) << r.out;
    // One bad map among good ones fails the run, and the good ones are still checked.
    const Ran mixed = Check({BadMap("zstd.tmx"), tmx});
    EXPECT_EQ(mixed.exitCode, 1);
    EXPECT_NE(mixed.out.find(tmx + ": ok"), std::string::npos) << mixed.out;
    // This map loads, but a search that finds no win within the given moves also counts as a
    // failed check.
    const Ran unwinnable = Check({std::string(QM_SOURCE_DIR) + "/tests/fixtures/levels/unwinnable.tmj", "--max-moves", "3"});
    EXPECT_EQ(unwinnable.exitCode, 1);
    EXPECT_NE(unwinnable.out.find("no win within 3 moves"), std::string::npos) << unwinnable.out;
    // Exit code 2 stands for a wrong call, such as no map or a limit that is not a number, and 1
    // for a map that failed.
    EXPECT_EQ(Check({}).exitCode, 2);
    EXPECT_EQ(Check({"--max-moves", "zero", tmx}).exitCode, 2);
}

}  // namespace
