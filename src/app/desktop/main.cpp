// quillmere: the game in a desktop window (SDL2, OpenGL ES 2, OpenAL), with the mouse or a touch screen.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/HintWorker.h"
#include "app/desktop/ArtVersion.h"
#include "app/desktop/DesktopOptions.h"
#include "app/desktop/DesktopScript.h"
#include "app/desktop/GameOverlay.h"
#include "app/desktop/PlayWatch.h"
#include "app/desktop/ScriptDirector.h"
#include "app/desktop/StepPointer.h"
#include "app/desktop/UiFontMetrics.h"
#include "app/desktop/UiGallery.h"
#include "app/script/StepRunner.h"
#include "app/script/StepScript.h"
#include "core/GameController.h"
#include "app/desktop/SoundBank.h"
#include "art/GamePainter.h"
#include "engine/data/Resources.h"
#include "engine/store/FileDataFolder.h"
#include "engine/store/FilePreferenceStore.h"
#include "engine/data/Log.h"
#include "engine/store/UserFolders.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "platform/shared/FrameClock.h"
#include "platform/desktop/PngFile.h"
#include "platform/desktop/device/DesktopPlatform.h"
#include "platform/desktop/device/QuietAudioLibraries.h"
#include "platform/shared/device/OpenAlMixer.h"
#include "progress/Config.h"
#include "sdk/MobileAds.h"
#include "screens/GameUIManager.h"
#include "services/DebugLogPanel.h"
#include "services/AudioType.h"
#include "tutorial/GameHint.h"
#include "scenes/GameScene.h"

namespace {

const char* kNoDisplayHelp =
    "There is no display to open the window on. On a machine without one, run the window under a\n"
    "virtual display:  xvfb-run -a quillmere ...   or play headless:  bash scripts/play.sh --headless\n";

void Say(const std::string& line) { std::fprintf(stderr, "quillmere: %s\n", line.c_str()); }

}  // namespace

int main(int argc, char** argv) {
    const engine::Result<desktop::DesktopOptions> parsed =
        desktop::ParseDesktopOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed) {
        Say(parsed.error());
        std::fputs(desktop::DesktopUsage(), stderr);
        return 2;
    }
    const desktop::DesktopOptions& options = *parsed;
    if (options.help) {
        std::fputs(desktop::DesktopUsage(), stdout);
        return 0;
    }
    desktop::DesktopScript script;
    script::StepScriptResult steps;
    if (!options.script.empty() && script::StepScript::LooksLikeSteps(options.script)) {
        steps = script::StepScript::Parse(options.script, true);
        if (!steps.ok()) {
            Say("--script: " + steps.error);
            return 2;
        }
    } else if (!options.script.empty()) {
        engine::Result<desktop::DesktopScript> parsedScript = desktop::DesktopScript::Parse(options.script);
        if (!parsedScript) {
            Say("--script: " + parsedScript.error());
            return 2;
        }
        script = std::move(*parsedScript);
    }
    if (options.log)
        engine::Log::AddTap([](engine::LogLevel, const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });

    // Without a sound card the audio libraries' own attempts would fill the terminal before the one
    // line the failure gives; --log shows them. Quieted first, before any thread of ours runs: it
    // sets a variable in the environment, and asks the loader, which the GL driver's loading holds.
    if (!options.mute && !options.log) platform::QuietAudioLibraries();

    // Everything the world uses is made before it, so it outlives the world's last OnDestroy.
    std::unique_ptr<engine::FilePreferenceStore> prefs;
    std::unique_ptr<engine::FileDataFolder> data;
    std::unique_ptr<platform::OpenAlMixer> mixer;
    const art::GamePainter painter;
    platform::DesktopPlatform window(painter);
    engine::World world;
    // The preference file and the analytics data live side by side in the player's data folder.
    const std::string folder = engine::FilePreferenceStore::DefaultFolder();
    if (!folder.empty()) {
        prefs = std::make_unique<engine::FilePreferenceStore>(folder);
        prefs->Load();
        world.SetPrefs(prefs.get());
        data = std::make_unique<engine::FileDataFolder>(folder);
        world.SetData(data.get());
    } else {
        Say("neither XDG_DATA_HOME nor HOME is set: progress is kept for this run only");
    }

    scenes::GameSceneSetup scene;
    if (!options.levelFile.empty()) {
        // A map from the editor: played as the level asked for (1 by default), which also keeps
        // the stored progress as it was. One that does not load never opens a board.
        std::ifstream in(options.levelFile, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in.is_open() || text.fail()) {
            Say("cannot read level file '" + options.levelFile + "'");
            return 2;
        }
        scene.levelFileText = text.str();
        scene.levelFileName = options.levelFile;
        // The tilesets it names lie beside it, as Tiled reads them.
        const auto slash = options.levelFile.rfind('/');
        const std::string mapFolder = slash == std::string::npos ? "" : options.levelFile.substr(0, slash + 1);
        scene.levelFileTilesets = [mapFolder](const std::string& source) -> std::optional<std::string> {
            std::ifstream file(!source.empty() && source[0] == '/' ? source : mapFolder + source, std::ios::binary);
            if (!file) return std::nullopt;
            std::ostringstream read;
            read << file.rdbuf();
            return read.str();
        };
    }
    progress::Config::LevelSelect = options.levelFile.empty() || options.level > 0 ? options.level : 1;
    // The window's ads are closed by the player (the stand-ins' Close buttons), not by a timer.
    sdk::MobileAds::SetAudience(sdk::AdAudience::Player);
    if (const engine::Result<void> registered = scenes::RegisterScenes(world, scene); !registered) {
        Say(registered.error());
        return 2;
    }
    desktop::UiGallery::Register(world);
    // Text is laid out with the widths of the face the window draws it in.
    const desktop::UiFontMetrics fontMetrics;
    world.Ui().SetFontMetrics(&fontMetrics);
    if (options.levelFile.empty() && options.level > 0) {
        if (const engine::Result<void> level = scenes::CheckLevel(world, options.level); !level) {
            Say(level.error());
            return 2;
        }
    }

    // A player opens the game to its menu; --level and --level-file go straight to a level.
    const bool straightToLevel = options.level > 0 || !options.levelFile.empty();
    // Opens the audio device, once the first frame is shown (see below); empty when muted.
    std::function<void()> openSound;
    if (!options.mute) {
        // Opening the audio device and making the sounds would hold the window up: the device
        // opens on the mixer's own thread, which also makes the music heard first (its level), so
        // that music starts as soon as both are done; the other sounds are made ahead on the
        // bank's worker meanwhile. All of it begins once the first frame is shown: begun at
        // start-up, the opening thread (the music's level pass above all, a core for most of a
        // tenth of a second) slowed the driver's making of the GL context and of the first frame
        // by 5 to 10 ms. The music asked for meanwhile waits for the device.
        auto bank = std::make_shared<desktop::SoundBank>(desktop::SoundBank::Load(world.GetResources()));
        mixer = std::make_unique<platform::OpenAlMixer>(
            [bank](const engine::AudioClip& clip, int rate) { return bank->Sound(clip, rate); });
        using services::AudioType;
        const AudioType first = straightToLevel ? AudioType::GameMusic1 : AudioType::MenuMusic1;
        std::vector<AudioType> others;
        for (int t = 0; t < services::AudioTypeCount; ++t) {
            const auto type = static_cast<AudioType>(t);
            const bool music = type == AudioType::MenuMusic1 || type == AudioType::MenuMusic2 || type == AudioType::MenuMusic3 ||
                               type == AudioType::GameMusic1 || type == AudioType::GameMusic2 || type == AudioType::GameMusic3;
            if (!music) others.push_back(type);
        }
        others.push_back(straightToLevel ? AudioType::MenuMusic1 : AudioType::GameMusic1);
        mixer->OpenSoon();
        openSound = [opening = mixer.get(), bank, clips = bank->Clips({first}), others]() mutable {
            bank->Warm(others, platform::OpenAlMixer::kSampleRate);
            opening->OpenInBackground(std::move(clips), [](const std::string& why) {
                engine::Log::Info("No audio device, playing silent: " + why);
                Say("no audio device, playing silent (" + why + ")");
            });
        };
        world.SetMixer(mixer.get());
    }

    desktop::ScriptDirector director(script.steps);
    std::unique_ptr<script::StepRunner> runner;
    if (!steps.steps.empty()) runner = std::make_unique<script::StepRunner>(world, steps.steps);
    desktop::StepPointer stepPointer;
    long framesDrawn = 0;
    // --stats splits the frames of a level being played: with a hint being worked out on its
    // worker, and without (frame to frame, as the player sees them).
    struct FrameSplit {
        double longestMs = 0;
        long frames = 0;
    } playingFrames, hintFrames;
    FrameSplit* frameKind = nullptr;  // what the frame being made counts as, if anything
    std::chrono::steady_clock::time_point lastDrawn;
    platform::DesktopHooks hooks;
    hooks.beforeStep = [&](engine::World& w, engine::FrameInput& input) {
        if (openSound && framesDrawn > 0) {  // the first frame has been presented
            openSound();
            openSound = nullptr;
        }
        const core::GameController* game = core::GameController::instance;
        const bool playing = game && game->currentGameState == core::GameState::Playing;
        const bool hinting = tutorial::GameHint::instance && tutorial::GameHint::instance->Searching();
        frameKind = hinting ? &hintFrames : playing ? &playingFrames : nullptr;
        if (!w.FindObjectOfType<desktop::PlayWatch>(true) && w.ActiveSceneName() == "Game")
            w.CreateObject("Play Watch")->AddBehaviour<desktop::PlayWatch>();
        director.BeforeStep(w, input);
        if (runner) stepPointer.BeforeStep(*runner, input);
    };
    hooks.extras = [](engine::World& w, const platform::DrawView& view) { return desktop::GameOverlay::Collect(w, view); };
    hooks.afterDraw = [&](engine::World&) {
        const auto drawn = std::chrono::steady_clock::now();
        if (frameKind && framesDrawn > 0) {
            frameKind->longestMs = std::max(frameKind->longestMs, std::chrono::duration<double, std::milli>(drawn - lastDrawn).count());
            ++frameKind->frames;
        }
        lastDrawn = drawn;
        ++framesDrawn;
        std::vector<std::string> shots = director.TakeShots();
        if (runner)
            if (std::string shot = runner->TakeShot(); !shot.empty()) shots.push_back(shot);
        if (!options.screenshot.empty() && framesDrawn == options.frames) shots.push_back(options.screenshot);
        for (const std::string& path : shots) {
            const engine::Result<void> written = platform::PngFile::Write(path, window.Screenshot());
            if (!written) Say(written.error());
        }
        if (director.QuitRequested() || (runner && runner->QuitRequested())) window.RequestQuit();
    };
    hooks.onPause = [&](bool paused) {
        if (paused && prefs) prefs->Save();
    };
    // F2 opens the debug log panel of the game scene (the lines it kept), and closes it again.
    hooks.onKey = [](engine::World&, const std::string& key) {
        if (key != "F2" || !services::DebugLogPanel::instance) return;
        services::DebugLogPanel* panel = services::DebugLogPanel::instance;
        if (panel->Visible()) panel->Hide();
        else if (screens::GameUIManager::instance) screens::GameUIManager::instance->ShowDebugLog();
    };
    platform::DesktopConfig config;
    config.width = options.width;
    config.height = options.height;
    config.fullscreen = options.fullscreen;
    config.frameLimit = options.frames;
    config.cacheFolder = engine::UserCacheFolder();
    config.composeBackdrop = !options.drawLayers;
    config.partialRedraw = !options.drawWhole;
    if (!script.steps.empty() || runner) config.fixedFrame = platform::FrameClock::kNominalFrame;
    // The window and its GL context take the longest part of start-up: meanwhile the first frame's
    // pictures start painting on a worker. The scene itself loads here first: the game's singletons
    // are per thread (a hint search runs whole games on a worker), so the thread that steps the
    // world must be the one that made its objects.
    // Hints are worked out by the level solver on a worker thread beside the game.
    cli::HintWorker hints(scene.levelFileText);
    const cli::HintInstall installed(&hints);
    world.LoadSceneNow(options.gallery ? desktop::UiGallery::kSceneName : (straightToLevel ? "Game" : "Menu"));
    auto loading = std::async(std::launch::async, [&] {
        // The pictures an earlier start painted are read back, not painted again.
        if (!config.cacheFolder.empty())
            if (const std::string version = desktop::ArtVersion(world.GetResources().Root()); !version.empty())
                window.KeepPictures(config.cacheFolder + "/pictures", version);
        window.Prefetch(world, config, hooks);
    });
    const engine::Result<void> opened = window.Open(config);
    loading.get();
    if (!opened) {
        Say(opened.error());
        std::fputs(kNoDisplayHelp, stderr);
        return 1;
    }

    window.Run(world, hooks);
    // A run too short for the device to have opened still says why it could not.
    if (mixer) mixer->Close();
    if (prefs) prefs->Save();

    if (options.stats) {
        const platform::DesktopStats& s = window.Stats();
        const desktop::EndingTally& endings = desktop::PlayWatch::Endings();
        std::printf(
            "{\"contextRealtimeNs\":%lld,\"firstPresentRealtimeNs\":%lld,\"peakRssKb\":%ld,\"endRssKb\":%ld,"
            "\"idleCpuMsPerFrame\":%.4f,\"longestFrameMs\":%.2f,\"frames\":%ld,\"wins\":%d,\"losses\":%d,"
            "\"longestPlayingFrameMs\":%.2f,\"playingFrames\":%ld,\"longestHintFrameMs\":%.2f,\"hintFrames\":%ld,"
            "\"partialFrames\":%ld,\"repaintedShare\":%.4f}\n",
            s.contextRealtimeNs, s.firstPresentRealtimeNs, s.peakRssKb, s.endRssKb, s.idleCpuMsPerFrame, s.longestFrameMs,
            s.frames, endings.wins, endings.losses, playingFrames.longestMs, playingFrames.frames, hintFrames.longestMs,
            hintFrames.frames, s.partialFrames, s.repaintedShare);
    }
    return 0;
}
