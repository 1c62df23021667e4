// quillmere-cli: the headless front end of the game (play; solve and validate come with the solver).
#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/AppCommand.h"
#include "app/cli/CheckCommand.h"
#include "app/cli/HintCommand.h"
#include "app/cli/MonkeyCommand.h"
#include "app/cli/PlayCommand.h"
#include "app/cli/PlayOptions.h"
#include "app/cli/SolveCommand.h"

namespace {

// Picks a command from the first argument and hands the remaining ones to that command's runner,
// whose return value becomes the exit status. The play command takes one step more: its options
// are parsed here, and only a successful parse reaches RunPlay. A missing or unknown command, like
// bad play options, prints the usage to stderr and ends with status 2.
void Usage() {
    std::fputs(
        "usage: quillmere-cli play (--level N | --level-file PATH) [--moves \"X:Y:u X:Y:d ...\"] [--seed N]\n"
        "                          [--prefs FILE] [--log] [--new-player]\n"
        "       quillmere-cli solve (--level N | --level-file PATH) [--max-moves M]\n"
        "       quillmere-cli validate [--max-moves M] [--levels N]\n"
        "       quillmere-cli check PATH... [--max-moves M]\n"
        "       quillmere-cli monkey --seed S --gestures N [--level N]\n"
        "       quillmere-cli hint (--level N | --level-file PATH) [--moves \"X:Y:u ...\"] [--max-moves M]\n"
        "       quillmere-cli app [--prefs FILE] [--seed N] [--new-player] [--ads fill|nofill|close]\n"
        "                         --script \"wait S; tap NAME; drag X:Y:u|d; until WHAT [S]; ...\"\n",
        stderr);
}

int Play(const std::vector<std::string>& args) {
    // The Result holds either the options or an error text, so it must be tested before it is
    // dereferenced for RunPlay.
    const engine::Result<cli::PlayOptions> parsed = cli::ParsePlayOptions(args);
    if (!parsed) {
        std::fprintf(stderr, "quillmere-cli play: %s\n", parsed.error().c_str());
        Usage();
        return 2;
    }
    return cli::RunPlay(*parsed, stdout, stderr);
}

}  // namespace

int main(int argc, char** argv) {
    // Skips the program's own name: "quillmere-cli solve --level 3" gives {"solve", "--level",
    // "3"}, of which RunSolve receives {"--level", "3"}.
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Must come before the comparisons below, since args[0] does not exist in an empty vector.
    if (args.empty()) {
        Usage();
        return 2;
    }
    if (args[0] == "play") return Play(std::vector<std::string>(args.begin() + 1, args.end()));
    if (args[0] == "solve") return cli::RunSolve(std::vector<std::string>(args.begin() + 1, args.end()), stdout, stderr);
    if (args[0] == "validate") return cli::RunValidate(std::vector<std::string>(args.begin() + 1, args.end()), stdout, stderr);
    if (args[0] == "check") return cli::RunCheck(std::vector<std::string>(args.begin() + 1, args.end()), stdout, stderr);
    if (args[0] == "hint") return cli::RunHint(std::vector<std::string>(args.begin() + 1, args.end()), stdout, stderr);
    if (args[0] == "app") return cli::RunApp(std::vector<std::string>(args.begin() + 1, args.end()), stdout, stderr);
    if (args[0] == "monkey") return cli::RunMonkey(std::vector<std::string>(args.begin() + 1, args.end()), stdout, stderr);
    // Reached only when no name matched, because every branch above returns. The match is exact
    // and case-sensitive, so "Play" ends up here.
    std::fprintf(stderr, "quillmere-cli: unknown command '%s'\n", args[0].c_str());
    Usage();
    return 2;
}
