// quillmere in a browser: the same game as the desktop window, on a WebGL canvas, played by touch
// or mouse, its progress in IndexedDB, heard through Web Audio.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/browser/PageHintSearch.h"
#include "app/desktop/GameOverlay.h"
#include "app/desktop/PlayWatch.h"
#include "app/desktop/SoundBank.h"
#include "app/desktop/UiFontMetrics.h"
#include "art/GamePainter.h"
#include "core/GameController.h"
#include "core/MapController.h"
#include "core/TileBlock.h"
#include "engine/data/Log.h"
#include "engine/data/Resources.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Grid.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryDataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "platform/browser/BrowserPreferenceStore.h"
#include "platform/browser/device/BrowserPlatform.h"
#include "platform/browser/device/IndexedDbPrefs.h"
#include "platform/shared/device/OpenAlMixer.h"
#include "scenes/GameScene.h"
#include "tutorial/HintSearch.h"
#include "sdk/MobileAds.h"

namespace {

void Say(const std::string& line) { std::printf("Quillmere: %s\n", line.c_str()); }

// Everything the page keeps for its whole life (main returns while the frames go on). Made in
// this order so the world is destroyed before what it uses; in practice a page never destroys it.
struct App {
    platform::BrowserPreferenceStore prefs{[](const std::string& changes) { return platform::IndexedDbPrefs::Commit(changes); }};
    engine::MemoryDataFolder data;  // the analytics log, for this visit
    std::shared_ptr<desktop::SoundBank> sounds;
    std::unique_ptr<platform::OpenAlMixer> mixer;
    desktop::UiFontMetrics fontMetrics;  // the UI lays text out with the page's face
    art::GamePainter painter;
    platform::BrowserPlatform platform{painter};
    browser::PageHintSearch hints;  // the in-game hint, worked out in a Web Worker
    engine::World world;
};

App* app = nullptr;

}  // namespace

// For tests driving the page: where a drag of the tower at cell (x, y) up or down starts and ends,
// in CSS pixels of the page, as {"x0":..,"y0":..,"x1":..,"y1":..}; {} when there is no such tower.
extern "C" EMSCRIPTEN_KEEPALIVE const char* qm_tower_drag(int x, int y, int up) {
    static std::string out;
    out = "{}";
    core::MapController* map = core::MapController::instance;
    const core::GameController* game = core::GameController::instance;
    const engine::Camera* camera = engine::Camera::Main();
    core::TileBlock* block = nullptr;
    if (!app || !map || !camera || !map->HasTileBlockAt({x, y, 0}, block) || !block) return out.c_str();
    const engine::Vector3 from = block->neoPointTf ? block->neoPointTf->Position() : block->Position();
    const float cell = map->grid ? map->grid->cellSize.y : 0.5f;
    const float offset = game ? game->offsetMove : 0;
    const float dy = 1.5f * (cell + offset) * (up ? 1.0f : -1.0f);
    const engine::Vector2 a = app->platform.ScreenToPage(camera->WorldToScreenPoint(from));
    const engine::Vector2 b = app->platform.ScreenToPage(camera->WorldToScreenPoint({from.x, from.y + dy, from.z}));
    char text[160];
    std::snprintf(text, sizeof text, "{\"x0\":%.1f,\"y0\":%.1f,\"x1\":%.1f,\"y1\":%.1f}", a.x, a.y, b.x, b.y);
    out = text;
    return out.c_str();
}

// For tests tapping the page's controls as a finger would: the centre of the active, visible
// control named `name` (as quillmere-cli app's tap finds it: "playBtn",
// "winScreen/touchToContinue"), in CSS pixels, and whether it takes a press now, as
// {"x":..,"y":..,"interactable":0|1}; {} when none is shown.
extern "C" EMSCRIPTEN_KEEPALIVE const char* qm_control_centre(const char* name) {
    static std::string out;
    out = "{}";
    if (!app || !name) return out.c_str();
    engine::ui::UiSystem& ui = app->world.Ui();
    const engine::ui::RectTransform* rect = ui.Find(name);
    if (!rect) return out.c_str();
    const auto* button = rect->Owner().GetBehaviour<engine::ui::Button>();
    const engine::Vector2 at = app->platform.ScreenToPage(ui.WindowToScreen(rect->ScreenRect().Center()));
    char text[120];
    std::snprintf(text, sizeof text, "{\"x\":%.1f,\"y\":%.1f,\"interactable\":%d}", at.x, at.y,
                  !button || button->Interactable() ? 1 : 0);
    out = text;
    return out.c_str();
}

// Whether a press now would be read as a gesture (the test waits for it).
extern "C" EMSCRIPTEN_KEEPALIVE int qm_takes_touches() { return desktop::PlayWatch::GameTakesTouches() ? 1 : 0; }

int main() {
    // A tap: the console hears the game's log even once the start-up service switches it off.
    engine::Log::AddTap([](engine::LogLevel, const std::string& line) { std::printf("%s\n", line.c_str()); });
    app = new App;
    engine::World& world = app->world;
    world.GetResources().SetRoot("/content");

    if (platform::IndexedDbPrefs::Available()) {
        const platform::BrowserPreferenceStore::LoadReport report = app->prefs.Load(platform::IndexedDbPrefs::StoredRecords());
        for (const std::string& item : report.malformed) platform::IndexedDbPrefs::SetAside(item);
        Say("preferences: " + std::to_string(report.loaded) + " loaded from IndexedDB, " + std::to_string(report.malformed.size()) +
            " set aside");
    } else {
        Say("no IndexedDB in this browser: progress is kept for this visit only");
    }
    world.SetPrefs(&app->prefs);
    world.SetData(&app->data);
    world.Ui().SetFontMetrics(&app->fontMetrics);

    tutorial::HintSearch::provider = &app->hints;
    // The page draws the screens, so the player answers them: the stand-in ads wait for Close.
    sdk::MobileAds::SetAudience(sdk::AdAudience::Player);
    if (const engine::Result<void> registered = scenes::RegisterScenes(world); !registered) {
        Say(registered.error());
        return 1;
    }

    auto bank = std::make_shared<desktop::SoundBank>(desktop::SoundBank::Load(world.GetResources()));
    app->mixer = std::make_unique<platform::OpenAlMixer>(
        [bank](const engine::AudioClip& clip, int rate) { return bank->Sound(clip, rate); });
    std::string why;
    if (app->mixer->Open(&why)) {
        world.SetMixer(app->mixer.get());
        app->sounds = bank;
        Say("sound starts with the first touch");
    } else {
        engine::Log::Info("No audio device, playing silent: " + why);
        Say("no audio in this browser, playing silent (" + why + ")");
        app->mixer.reset();
    }

    const std::string error = app->platform.Open({});
    if (!error.empty()) {
        Say(error);
        EM_ASM({ document.body.classList.add('no-webgl'); });
        return 1;
    }
    // A player opens the game to its menu, as in the window.
    world.LoadSceneNow("Menu");

    platform::BrowserHooks hooks;
    hooks.beforeStep = [](engine::World& w, engine::FrameInput&) {
        if (!w.FindObjectOfType<desktop::PlayWatch>(true) && w.ActiveSceneName() == "Game")
            w.CreateObject("Play Watch")->AddBehaviour<desktop::PlayWatch>();
    };
    hooks.extras = [](engine::World& w, const platform::DrawView& view) { return desktop::GameOverlay::Collect(w, view); };
    hooks.onPause = [](bool paused) {
        if (paused) app->prefs.Save();
    };
    app->platform.Run(world, std::move(hooks));
    return 0;
}
