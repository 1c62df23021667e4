// The game scene as the editor would have authored it, and the level templates from Tiled maps.
#include "scenes/GameScene.h"

#include <mutex>
#include <vector>

#include "core/GameController.h"
#include "core/LevelManager.h"
#include "core/LevelMap.h"
#include "core/LevelTemplateBuilder.h"
#include "core/ThemeController.h"
#include "engine/draw/Camera.h"
#include "engine/data/Resources.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/data/Log.h"
#include "progress/StringDefine.h"
#include "scenes/ActorTemplates.h"
#include "scenes/ArenaTemplates.h"
#include "scenes/GameScreens.h"
#include "scenes/MenuScene.h"
#include "scenes/RunServices.h"
#include "scenes/TutorialBuilder.h"
#include "services/EffectController.h"
#include "services/EffectTemplates.h"

namespace scenes {

namespace {

// The prefix is the only difference between themes: "theme1" asks for "theme1_bg1",
// "theme1_block_normal" and so on, so a new theme needs all six pictures under its prefix.
core::Theme MakeTheme(const std::string& prefix) {
    // The size matches the collider outline in TileBlockTemplate, which is also 1 wide and runs
    // from 0 down to -1.5. Change both together, or touches will no longer fit the picture.
    const engine::Vector2 block{1, 1.5f}, top{0.5f, 1};  // a pillar hanging from its top corner
    core::Theme t;
    t.BgLayer1 = engine::Sprite::Create(prefix + "_bg1", {12, 20});
    t.BgLayer2 = engine::Sprite::Create(prefix + "_bg2", {12, 20});
    t.tileBlockNormalSp = engine::Sprite::Create(prefix + "_block_normal", block, top);
    t.tileBlockUnlockSp = engine::Sprite::Create(prefix + "_block_unlock", block, top);
    t.tileBlockNormalHoldSp = engine::Sprite::Create(prefix + "_block_normal_hold", block, top);
    t.tileBlockUnlockHoldSp = engine::Sprite::Create(prefix + "_block_unlock_hold", block, top);
    return t;
}

const core::Themes& AuthoredThemes() {
    // Built on the first call and shared by later ones, so replaying the scene does not create the
    // sprites again.
    static const core::Themes themes = {{core::ThemeType::Theme1, MakeTheme("theme1")},
                                        {core::ThemeType::Theme2, MakeTheme("theme2")},
                                        {core::ThemeType::Theme3, MakeTheme("theme3")}};
    return themes;
}

// The path must begin with "Levels/": the first seven characters are cut off without a check. The
// loader registered for that prefix is the one caller.
std::string LevelFilePath(const std::string& resourcePath) {
    // "Levels/Level7" -> "levels/Level7.tmj"
    const std::string prefix = "Levels/";
    return "levels/" + resourcePath.substr(prefix.size()) + ".tmj";
}

// The last few levels built, by name and text. A level template is an immutable recipe, so the
// same map text gives the same level; replaying a level (after a loss, or thousands of times in a
// search) skips parsing the map and building its recipe again.
class RecentLevels {
public:
    // Both name and text must match, so an edited map under the same name misses and is built
    // afresh. A hit does not change the order in which entries are dropped.
    engine::TemplatePtr Find(const std::string& name, std::string_view text) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const Entry& e : entries_)
            if (e.name == name && e.text == text) return e.level;
        return nullptr;
    }
    // Drops the entry kept longest, not the one used least recently: with A, B, C and D held,
    // keeping E removes A even if A was just found.
    void Keep(const std::string& name, const std::string& text, engine::TemplatePtr level) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (entries_.size() == kKept) entries_.erase(entries_.begin());
        entries_.push_back({name, text, std::move(level)});
    }

private:
    static constexpr size_t kKept = 4;
    struct Entry {
        std::string name;
        std::string text;
        engine::TemplatePtr level;
    };
    std::mutex mutex_;
    std::vector<Entry> entries_;
};

RecentLevels& Recent() {
    static RecentLevels recent;  // shared across threads: guarded by its mutex
    return recent;
}

}  // namespace

// Errors return before Keep, so a bad map is parsed again on each try. The cache's lock is held
// only inside Find and Keep, not while parsing and building, so threads can build levels side by
// side.
engine::Result<engine::TemplatePtr> LevelTemplateFromText(const std::string& name, std::string_view text,
                                                          const core::TilesetReader& tilesets) {
    if (engine::TemplatePtr known = Recent().Find(name, text)) return known;
    const engine::Result<core::LevelMap> map = core::ParseLevelMap(text, tilesets);
    if (!map) return engine::Error{name + ": " + map.error()};
    core::LevelContent content;
    content.tileBlockPf = TileBlockTemplate();
    // Passed as a function, so the level builder in core gets the actor recipes without including
    // this folder's headers.
    content.actorTemplate = &ActorTemplate;
    engine::Result<engine::TemplatePtr> built = core::BuildLevelTemplate(name, *map, content);
    if (!built) return engine::Error{name + ": " + built.error()};
    Recent().Keep(name, std::string(text), *built);
    return built;
}

// Either level file field being set selects the single-map mode. That map is built before anything
// is registered, so on failure the world has gained neither a loader nor a scene.
engine::Result<void> RegisterScenes(engine::World& world, const GameSceneSetup& setup) {
    engine::Resources& resources = world.GetResources();
    if (!setup.levelFileText.empty() || !setup.levelFileName.empty()) {
        engine::Result<engine::TemplatePtr> level =
            LevelTemplateFromText(setup.levelFileName, setup.levelFileText, setup.levelFileTilesets);
        if (!level) return level.Failure();
        // The requested path is ignored and the finished template captured, so every level number
        // gives the same level.
        resources.SetTemplateLoader("Levels/", [level = *level](const std::string&) -> engine::Result<engine::TemplatePtr> {
            return level;
        });
    } else {
        // The pointer is to the very object that receives the loader.
        const engine::Resources* content = &resources;
        resources.SetTemplateLoader("Levels/", [content](const std::string& path) {
            const std::string file = LevelFilePath(path);
            // A shipped map's tilesets lie beside it among the content.
            const core::TilesetReader tilesets = [content](const std::string& source) -> std::optional<std::string> {
                // A tileset that cannot be read becomes nullopt; its error text is not passed on.
                engine::Result<std::string> text = content->ReadText("levels/" + source);
                if (!text) return std::nullopt;
                return std::move(*text);
            };
            // `file` doubles as the level's name, so errors and cache entries say
            // "levels/Level7.tmj". The lambda holds references to locals and may run only during
            // this Load call.
            return content->Load(file, [&](std::string_view text) { return LevelTemplateFromText(file, text, tilesets); });
        });
    }
    // The build order: "Menu" is index 0, the scene every run opens first; "Game" follows.
    world.RegisterScene(progress::StringDefine::MenuScene, &BuildMenuScene);
    // Copied out because the scene is built later, when `setup` may be gone.
    const bool lessons = setup.lessons;
    world.RegisterScene("Game", [lessons](engine::World& w) { BuildGameScene(w, lessons); });
    return {};
}

// Takes the same loader as play does. With a level file given, any number therefore succeeds.
engine::Result<void> CheckLevel(engine::World& world, int level) {
    const engine::Result<engine::TemplatePtr> loaded = world.GetResources().LoadTemplate("Levels/Level" + std::to_string(level));
    if (!loaded) return loaded.Failure();
    return {};
}

void BuildGameScene(engine::World& world, bool lessons) {
    // Listed from back to front. The names are matched as strings, so a layer used in the actor or
    // arena templates must be spelled as it is here.
    engine::SpriteRenderer::SetSortingLayers({"Background", "Board", "Actors", "Effects", "UI"});

    engine::SceneObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    // BuildArena places its objects 10 in front of the camera, so z = -10 brings them to z = 0.
    // With a half height of 4.5 around y = 1, the view runs from -3.5 to 5.5.
    cameraObject->SetPosition({0, 1, -10});
    cameraObject->AddBehaviour<engine::Camera>()->orthographicSize = 4.5f;
    BuildArena(world, *cameraObject);

    BuildRunServices(world);
    AuthoredEffects(world.GetResources()).ApplyTo(*world.CreateObject("EffectController")->AddBehaviour<services::EffectController>());

    auto* theme = world.CreateObject("ThemeController")->AddBehaviour<core::ThemeController>();
    theme->themes = AuthoredThemes();

    auto* game = world.CreateObject("GameController")->AddBehaviour<core::GameController>();
    game->offsetMove = 0;  // a moved tower lands exactly on its new cell's height

    world.CreateObject("LevelManager")->AddBehaviour<core::LevelManager>();
    BuildGameScreens(world);

    BuildTutorial(world, lessons);
}

}  // namespace scenes
