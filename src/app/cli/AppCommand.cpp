// The headless app: options, the happening lines, the step loop and the summary.
#include "app/cli/AppCommand.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

#include "app/cli/HintWorker.h"
#include "app/script/ObservedPreferenceStore.h"
#include "app/script/StepRunner.h"
#include "app/script/StepScript.h"
#include "engine/data/Json.h"
#include "engine/data/Random.h"
#include "engine/scene/World.h"
#include "engine/store/FileDataFolder.h"
#include "engine/store/FilePreferenceStore.h"
#include "engine/ui/UiScreen.h"
#include "platform/headless/HeadlessPlatform.h"
#include "progress/Config.h"
#include "progress/MoneyHelper.h"
#include "progress/StringDefine.h"
#include "scenes/GameScene.h"
#include "scenes/TutorialBuilder.h"
#include "sdk/InAppPurchases.h"
#include "sdk/StandInSettings.h"

namespace cli {

namespace {

using engine::JsonValue;

// Plays a script against the whole game without a window, printing happenings as they come and a
// summary at the end. Options and script are parsed before a world exists, so bad input stops the
// run early. Preferences, the happenings listener, hints and scenes are then set up in that order,
// ahead of the first frame. From there each pass of the loop asks the runner for a pointer
// command, feeds it to the headless platform, steps one fixed frame and lets the runner see the
// result. The order of the locals matters, because they are destroyed in reverse.
constexpr double kFrame = 1.0 / 60.0;
// A script that never ends (an until far away in a stuck game) stops here.
constexpr double kMaxGameSeconds = 3600;

struct AppOptions {
    std::string prefsFile;
    std::optional<unsigned> seed;
    bool newPlayer = false;
    sdk::AdFill ads = sdk::AdFill::Fill;
    sdk::PurchaseAudience store = sdk::PurchaseAudience::Buys;
    std::string script;
    bool hasScript = false;
};

// Returns an empty string on success, otherwise the message for the first bad argument. A repeated
// option overrides the earlier one.
std::string ParseOptions(const std::vector<std::string>& args, AppOptions& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, so "--script --seed" makes "--seed" the
        // script. False means the list has ended.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--prefs") {
            // An empty name is refused because RunApp reads an empty prefsFile as "keep
            // preferences in memory".
            if (!value(o.prefsFile) || o.prefsFile.empty()) return "--prefs needs a file";
        } else if (a == "--seed") {
            if (!value(v)) return "--seed needs a number";
            char* end = nullptr;
            const unsigned long n = std::strtoul(v.c_str(), &end, 10);
            // strtoul stops at the first character it can't use, so "12x" leaves end on the x. It
            // also accepts a leading minus and wraps the value, hence the separate test. The
            // largest seed taken is 4294967295.
            if (v.empty() || *end != '\0' || v[0] == '-' || n > 0xffffffffUL) return "--seed needs a number, not '" + v + "'";
            o.seed = static_cast<unsigned>(n);
        } else if (a == "--new-player") {
            o.newPlayer = true;
        } else if (a == "--ads") {
            if (!value(v)) return "--ads needs fill, nofill or close";
            if (v == "fill") o.ads = sdk::AdFill::Fill;
            else if (v == "nofill") o.ads = sdk::AdFill::NoFill;
            else if (v == "close") o.ads = sdk::AdFill::Close;
            else return "--ads takes fill, nofill or close, not '" + v + "'";
        } else if (a == "--store") {
            if (!value(v)) return "--store needs buy or cancel";
            if (v == "buy") o.store = sdk::PurchaseAudience::Buys;
            else if (v == "cancel") o.store = sdk::PurchaseAudience::Cancels;
            else return "--store takes buy or cancel, not '" + v + "'";
        } else if (a == "--script") {
            if (!value(o.script)) return "--script needs the steps";
            o.hasScript = true;
        } else {
            return "unknown option '" + a + "'";
        }
    }
    // The flag, not the text, is tested: an empty script gets past this and is left to the script
    // parser.
    if (!o.hasScript) return "--script \"STEP; STEP; ...\" is required";
    return "";
}

void PrintLine(std::FILE* out, const JsonValue& v) {
    std::fputs((v.Dump() + "\n").c_str(), out);
    // Flushed line by line, so a program reading through a pipe sees each happening when it
    // occurs.
    std::fflush(out);
}

// Rounds to milliseconds: one frame, 0.01666..., prints as 0.017.
double Seconds(double t) { return std::round(t * 1000) / 1000; }

JsonValue Summary(engine::World& world, const script::ObservedPreferenceStore& prefs) {
    JsonValue s = JsonValue::MakeObject();
    s.Set("scene", JsonValue::MakeString(world.ActiveSceneName()));
    JsonValue screens = JsonValue::MakeArray();
    for (const std::string& name : engine::ui::UiScreen::ShownScreens(world)) screens.Push(JsonValue::MakeString(name));
    s.Set("screens", screens);
    s.Set("coins", JsonValue::MakeNumber(progress::MoneyHelper::GetMoney()));
    s.Set("currentLevel", JsonValue::MakeNumber(prefs.GetInt(progress::StringDefine::CurrentLevel, 1)));
    s.Set("prefs", prefs.AllValues());
    return s;
}

}  // namespace

int RunApp(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    AppOptions options;
    if (const std::string error = ParseOptions(args, options); !error.empty()) {
        std::fprintf(err, "quillmere-cli app: %s\n", error.c_str());
        return 2;
    }
    const script::StepScriptResult parsed = script::StepScript::Parse(options.script, false);
    if (!parsed.ok()) {
        std::fprintf(err, "quillmere-cli app: bad script: %s\n", parsed.error.c_str());
        return 2;
    }

    progress::Config::Reset();
    sdk::StandInSettings::ads = options.ads;
    // The purchase sheet is answered as told, on the frame after it opens.
    sdk::InAppPurchases::Reset();
    sdk::InAppPurchases::SetAudience(options.store);
    // Beside a --prefs file the game's data folder: analytics.jsonl and notifications.jsonl land
    // there as on the desktop. Made before the world, so it outlives the world's last OnDestroy.
    std::unique_ptr<engine::FileDataFolder> data;
    engine::World world;
    platform::HeadlessPlatform headless(world);
    // Seeded before scenes are registered or loaded, so what they draw from the world's generator
    // at start-up already follows the seed.
    if (options.seed) world.Rng().Seed(*options.seed);

    std::unique_ptr<engine::MemoryPreferenceStore> store;
    if (options.prefsFile.empty()) {
        store = std::make_unique<engine::MemoryPreferenceStore>();
    } else {
        const std::string& path = options.prefsFile;
        const size_t slash = path.rfind('/');
        // "saves/p.json" gives "saves" and "p.json"; "p.json" gives "." as the folder; "/p.json"
        // keeps "/" instead of an empty folder. "saves/" leaves no name and is refused below.
        const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        if (name.empty()) {
            std::fprintf(err, "quillmere-cli app: --prefs needs a file name, not a folder\n");
            return 2;
        }
        auto file = std::make_unique<engine::FilePreferenceStore>(folder, name);
        file->Load();
        store = std::move(file);
        data = std::make_unique<engine::FileDataFolder>(folder);
        world.SetData(data.get());
    }
    // Comes after Load, so values brought in from the file are cleared too.
    if (options.newPlayer) store->DeleteAll();
    script::ObservedPreferenceStore prefs(*store, world);
    world.SetPrefs(&prefs);
    // A seasoned player unless asked otherwise: the first-level tutorial would hold the board.
    if (!options.newPlayer) scenes::MarkLessonsDone(world);

    // Listening starts before the scenes are registered, so their start-up happenings are printed,
    // but after the lessons are marked, so anything that raised is not.
    const int printer = world.Happenings().Listen([&](const std::string& kind, const JsonValue& fields) {
        JsonValue line = JsonValue::MakeObject();
        line.Set("t", JsonValue::MakeNumber(Seconds(world.Time().time)));
        line.Set("kind", JsonValue::MakeString(kind));
        for (const auto& [key, value] : fields.Members()) line.Set(key, value);
        PrintLine(out, line);
    });

    // Hints from the level solver, on a worker thread as in the window.
    HintWorker hints;
    // Declared after hints and therefore destroyed before it.
    const HintInstall installed(&hints);
    const engine::Result<void> registered = scenes::RegisterScenes(world);
    if (!registered || world.SceneCount() == 0) {
        std::fprintf(err, "quillmere-cli app: %s\n", registered ? "no scene to start" : registered.error().c_str());
        return 2;
    }
    // The first registered scene, loaded at the end of the first frame.
    world.LoadScene(0);
    // This frame completes the scene load, so the runner's first step already finds a scene.
    headless.StepFixed(kFrame);

    script::StepRunner runner(world, parsed.steps);
    // The limit counts game time, not real time: 3600 s is about 216,000 frames at normal speed.
    // Reaching it still saves, prints the summary and returns 0.
    while (!runner.Done() && world.Time().time < kMaxGameSeconds) {
        const script::PointerCommand c = runner.BeforeFrame();
        switch (c.kind) {
            case script::PointerCommand::Kind::Down: headless.PointerDownScreen(c.screen); break;
            case script::PointerCommand::Kind::Move: headless.PointerMoveScreen(c.screen); break;
            case script::PointerCommand::Kind::Up:
                // Moves first, so the release happens at the script's position even if the last
                // move ended elsewhere.
                headless.PointerMoveScreen(c.screen);
                headless.PointerUp();
                break;
            case script::PointerCommand::Kind::None: break;
        }
        // BeforeFrame can itself finish the script; no further frame is then stepped.
        if (runner.Done()) break;
        headless.StepFixed(kFrame);
        runner.AfterFrame();
    }
    prefs.Save();
    // Removed before the summary, so nothing raised while the world is torn down can print after
    // that last line.
    world.Happenings().Unlisten(printer);
    PrintLine(out, Summary(world, prefs));
    // prefs and store were declared after the world and go first, so the world must not keep a
    // pointer to them while it is destroyed.
    world.SetPrefs(nullptr);
    return 0;
}

}  // namespace cli
