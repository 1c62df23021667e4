// `quillmere-cli monkey`: argument parsing, the run, and what it prints.
#include "app/cli/MonkeyCommand.h"

#include <cerrno>
#include <cstdlib>

#include "app/cli/Monkey.h"
#include "engine/data/Json.h"

namespace cli {

namespace {

// Turns the words after `monkey` into checked options, takes one Monkey through Open and then Run,
// and reports the outcome as an exit code with text. A bad option or a failed Open ends with 2, a
// broken invariant with 1, and a full run with 0 and a single JSON line. Errors go to `err` and
// the summary to `out`, so a caller can parse `out` without filtering. The number parser stores a
// result just when the whole text is a number inside the range that the option allows.
bool ParseWhole(const std::string& text, long lo, long hi, long& out) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = static_cast<long>(v);
    return true;
}

}  // namespace

engine::Result<MonkeyOptions> ParseMonkeyOptions(const std::vector<std::string>& args) {
    MonkeyOptions options;
    // Options come as name and value pairs, so `i` moves here and once more when the value is
    // taken. A repeated option overwrites the earlier one: `--seed 7 --seed 9` leaves 9.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a != "--seed" && a != "--gestures" && a != "--level")
            return engine::Error{"unknown option '" + a + "'"};
        // Tested before the index moves, so the read below stays inside `args` when an option name
        // is the last word.
        if (i + 1 >= args.size())
            return engine::Error{a + " needs a value"};
        const std::string& value = args[++i];
        long v = 0;
        if (a == "--seed") {
            if (!ParseWhole(value, 0, 4294967295L, v))
                return engine::Error{"--seed needs a whole number from 0 to 4294967295, not '" + value + "'"};
            options.seed = static_cast<unsigned>(v);
        } else if (a == "--gestures") {
            if (!ParseWhole(value, 1, 1000000000L, v))
                return engine::Error{"--gestures needs a whole number from 1 to 1000000000, not '" + value + "'"};
            options.gestures = v;
        } else {
            // This can only be --level, because the name check at the top of the loop has already
            // returned for other words.
            if (!ParseWhole(value, 1, 9999, v))
                return engine::Error{"--level needs a level number, not '" + value + "'"};
            options.level = static_cast<int>(v);
        }
    }
    return options;
}

int RunMonkey(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    const engine::Result<MonkeyOptions> parsedOptions = ParseMonkeyOptions(args);
    if (!parsedOptions) {
        std::fprintf(err, "quillmere-cli monkey: %s\n", parsedOptions.error().c_str());
        std::fputs("usage: quillmere-cli monkey --seed S --gestures N [--level N]\n", err);
        return 2;
    }
    // Refers into `parsedOptions`, which must stay alive until the failure message below has used
    // the seed.
    const MonkeyOptions& options = *parsedOptions;
    Monkey monkey(options);
    if (!monkey.Open()) {
        std::fprintf(err, "quillmere-cli monkey: %s\n", monkey.Failure().c_str());
        return 2;
    }
    const bool ok = monkey.Run();
    const MonkeyStats& s = monkey.Stats();
    if (!ok) {
        std::fprintf(err, "quillmere-cli monkey: invariant broken: %s (seed %u, level %d, gesture %ld)\n",
                     monkey.Failure().c_str(), options.seed, monkey.FailedLevel(), monkey.FailedGesture());
        std::fputs("last log lines:\n", err);
        for (const std::string& line : monkey.RecentLog()) std::fprintf(err, "  %s\n", line.c_str());
        return 1;
    }
    engine::JsonValue line = engine::JsonValue::MakeObject();
    line.Set("seed", engine::JsonValue::MakeNumber(options.seed));
    // A double holds whole numbers exactly up to 2^53, far above the 1000000000 gestures the
    // parser allows, so the cast loses nothing here.
    line.Set("gestures", engine::JsonValue::MakeNumber(static_cast<double>(s.gestures)));
    line.Set("frames", engine::JsonValue::MakeNumber(static_cast<double>(s.frames)));
    line.Set("levelsStarted", engine::JsonValue::MakeNumber(s.levelsStarted));
    line.Set("wins", engine::JsonValue::MakeNumber(s.wins));
    line.Set("losses", engine::JsonValue::MakeNumber(s.losses));
    line.Set("reloadsMidTurn", engine::JsonValue::MakeNumber(s.reloadsMidTurn));
    line.Set("controlTaps", engine::JsonValue::MakeNumber(static_cast<double>(s.controlTaps)));
    line.Set("controlsClicked", engine::JsonValue::MakeNumber(static_cast<double>(s.controlsClicked.size())));
    line.Set("scrollDrags", engine::JsonValue::MakeNumber(static_cast<double>(s.scrollDrags)));
    line.Set("menuVisits", engine::JsonValue::MakeNumber(s.menuVisits));
    engine::JsonValue screens = engine::JsonValue::MakeArray();
    for (const std::string& name : s.screensShown) screens.Push(engine::JsonValue::MakeString(name));
    line.Set("screensShown", screens);
    std::fputs((line.Dump() + "\n").c_str(), out);
    return 0;
}

}  // namespace cli
