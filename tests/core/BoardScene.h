// A small game scene for the puzzle-core tests: a theme, a main camera, a level board built from
// painted cells by MapController, and the game controller, with stand-in actors to put on blocks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "GameControllerTestPeer.h"
#include "StandInActor.h"
#include "actors/Entity.h"
#include "core/GameController.h"
#include "core/MapController.h"
#include "core/ThemeController.h"
#include "core/TileBlock.h"
#include "engine/draw/Grid.h"
#include "engine/data/Log.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/scene/Template.h"
#include "engine/draw/Tilemap.h"
#include "progress/Config.h"
#include "support/TestWorld.h"

namespace board_test {

class BoardScene {
public:
    testing_support::TestWorld t;
    engine::SpritePtr normal = engine::Sprite::Create("normal", {1, 1});
    engine::SpritePtr unlock = engine::Sprite::Create("unlock", {1, 1});
    engine::SpritePtr normalHold = engine::Sprite::Create("normalHold", {1, 1});
    engine::SpritePtr unlockHold = engine::Sprite::Create("unlockHold", {1, 1});
    core::MapController* map = nullptr;
    core::GameController* game = nullptr;
    std::vector<std::string> log;
    int logListener = -1;
    // Without a camera the pointer's screen point is the world point, exact to the last bit.
    bool withCamera = true;

    BoardScene() {
        engine::Log::SetEnabled(true);
        logListener = engine::Log::AddListener([this](engine::LogLevel, const std::string& m) { log.push_back(m); });
        progress::Config::Reset();
    }
    ~BoardScene() { engine::Log::RemoveListener(logListener); }
    BoardScene(const BoardScene&) = delete;
    BoardScene& operator=(const BoardScene&) = delete;

    engine::TemplatePtr BlockTemplate() const {
        return engine::MakeTemplate("TileBlock", [](engine::SceneObject& root) {
            auto* sr = root.AddBehaviour<engine::SpriteRenderer>();
            // The block's top face, a diamond one cell wide around the block's position.
            auto* collider = root.AddBehaviour<engine::PolygonCollider2D>();
            collider->points = {{0, 0.25f}, {0.5f, 0}, {0, -0.25f}, {-0.5f, 0}};
            engine::SceneObject* neo = root.GetWorld().CreateObject("neoPoint", &root);
            neo->SetLocalPosition({0, 0.1f, 0});
            auto* tb = root.AddBehaviour<core::TileBlock>();
            tb->spriteRenderer = sr;
            tb->neoPointTf = neo;
        });
    }

    // `before` runs first in the scene build (a collider created ahead of the board, say).
    void Build(const std::vector<engine::Vector3Int>& cells, float offsetMove = 0,
               const std::function<void(engine::World&)>& before = {}) {
        t.BuildScene([&](engine::World& w) {
            if (before) before(w);
            auto* theme = w.CreateObject("Theme")->AddBehaviour<core::ThemeController>();
            theme->currentTheme = core::ThemeType::Theme2;
            core::Theme look;
            look.tileBlockNormalSp = normal;
            look.tileBlockUnlockSp = unlock;
            look.tileBlockNormalHoldSp = normalHold;
            look.tileBlockUnlockHoldSp = unlockHold;
            theme->themes = {{core::ThemeType::Theme1, core::Theme{}}, {core::ThemeType::Theme2, look}};
            if (withCamera) t.AddMainCamera(5);
            engine::SceneObject* level = w.CreateObject("Level");
            auto* grid = level->AddBehaviour<engine::Grid>();
            engine::SceneObject* tilemapObject = w.CreateObject("Tilemap", level);
            auto* tilemap = tilemapObject->AddBehaviour<engine::Tilemap>();
            for (const auto& c : cells) tilemap->SetTile(c);
            map = level->AddBehaviour<core::MapController>();
            map->grid = grid;
            map->tilemap = tilemap;
            map->tileBlockPf = BlockTemplate();
            game = w.CreateObject("GameController")->AddBehaviour<core::GameController>();
            game->offsetMove = offsetMove;
        });
        t.Frame();
    }

    core::TileBlock* At(int x, int y) const {
        core::TileBlock* b = nullptr;
        map->HasTileBlockAt({x, y, 0}, b);
        return b;
    }

    // An actor standing on `block`, recorded there as the actors do when they start.
    template <class T = StandInActor>
    T* Put(core::TileBlock* block, actors::EntityType type, float point, const std::string& name = "actor") {
        engine::SceneObject* o = t.world.CreateObject(name);
        o->SetPosition(block->neoPointTf->Position());
        T* actor = o->AddBehaviour<T>();
        actor->entityType = type;
        actor->point = point;
        actor->currentTileBlockOn = block;
        block->entity = actor;
        return actor;
    }

    // Touch `block` at its top, drag vertically by `dy`, release, and let the move tween finish.
    void DragBlock(core::TileBlock* block, float dy, int holdFrames = 6) {
        const engine::Vector3 from = block->Position();
        t.Press(from);
        t.Frame();
        for (int i = 1; i <= holdFrames; ++i) {
            t.Hold({from.x, from.y + dy * static_cast<float>(i) / static_cast<float>(holdFrames), from.z});
            t.Frame();
        }
        t.Release();
        t.Frame();
    }

    void Settle(double seconds = 0.4) { t.Advance(seconds); }

    bool Logged(const std::string& line) const {
        for (const auto& l : log)
            if (l == line) return true;
        return false;
    }
};

}  // namespace board_test
