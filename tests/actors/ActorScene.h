// A small game scene for the actor tests: a board of painted cells, the game controller, a
// recorder of dispatcher events and the log, and spawners for figures and items built the way
// the level templates author them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "actors/Entity.h"
#include "actors/PointText.h"
#include "boss/CameraController.h"
#include "core/GameController.h"
#include "core/MapController.h"
#include "core/TileBlock.h"
#include "engine/draw/Grid.h"
#include "engine/data/Log.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/scene/Template.h"
#include "engine/draw/Tilemap.h"
#include "engine/scene/World.h"
#include "progress/Config.h"
#include "services/EventDispatcherExtension.h"
#include "services/Listener.h"
#include "support/TestWorld.h"

namespace actor_test {

// Every animation an actor of the game may play; attacks strike at their "shoot" event.
inline std::string FigureJson(const std::string& shootName = "shoot") {
    // The name is spliced between raw string pieces without escaping, so it must hold no quote or
    // backslash. The event falls 0.3 s into the 0.5 s attack, which leaves 0.2 s in which a test
    // can see whether the blow cut the animation short.
    const std::string shoot = R"([{"name": ")" + shootName + R"(", "time": 0.3}])";
    // The boss attacks carry the same event name but fire it at 0.2 s of 0.4 s, so three of them
    // played back to back strike at 0.2, 0.6 and 1.0 s.
    const std::string bossShoot = R"([{"name": ")" + shootName + R"(", "time": 0.2}])";
    return R"({"name": "actor", "parts": [{"name": "body", "shape": "rect", "size": [1, 1]}],
      "animations": {
        "idle": {"duration": 1}, "run": {"duration": 0.4}, "die": {"duration": 0.6},
        "attack": {"duration": 0.5, "events": )" + shoot + R"(},
        "victory": {"duration": 0.8}, "guard": {"duration": 0.3}, "lose": {"duration": 1},
        "princess_1": {"duration": 0.5}, "princess_2": {"duration": 1},
        "boss_attack_1": {"duration": 0.4, "events": )" + bossShoot + R"(},
        "boss_attack_2": {"duration": 0.4, "events": )" + bossShoot + R"(},
        "boss_attack_3": {"duration": 0.4, "events": )" + bossShoot + R"(}}})";
}

// Parses the text anew on each call. Malformed JSON gives null instead of failing here, so a
// mistake in FigureJson surfaces later, in the figure that received the null skeleton.
inline std::shared_ptr<const engine::SkeletonData> Figure(const std::string& shootName = "shoot") {
    return engine::SkeletonData::Parse(FigureJson(shootName), "actor").ValueOr(nullptr);
}

// One recorded post. The parameter is kept by value, so a test can unbox it long after the post
// was made.
struct Posted {
    services::EventID id;
    double time;
    services::EventParam param;
};

// Records the events the actors post, with the game time of each post.
class EventLog : public engine::Behaviour {
public:
    // In order of arrival and never cleared, so counts run from the start of the scene. A later
    // post may reallocate the vector, so don't keep a pointer from Nth across frames.
    std::vector<Posted> posts;

    // Only the five events registered in OnCreate can be counted. Any other id gives 0 even if it
    // was posted, so a new event needs both a registration and a handler before a test asks for
    // it.
    int Count(services::EventID id) const {
        int n = 0;
        for (const Posted& p : posts) n += p.id == id ? 1 : 0;
        return n;
    }
    // The n-th post of `id`, or null.
    const Posted* Nth(services::EventID id, int n = 0) const {
        // The `&&` lets `n` drop only on posts of the wanted id. With n = 1 and posts A, B, A, the
        // first A takes n from 1 to 0, B is skipped, and the second A is returned.
        for (const Posted& p : posts)
            if (p.id == id && n-- == 0) return &p;
        return nullptr;
    }

protected:
    // A handler receives the sender and the parameter but not the event's id, so each id gets its
    // own small handler that passes the id on to Add.
    void OnCreate() override {
        using services::EventID;
        using services::Listener;
        services::RegisterListener(this, EventID::PlayerEndMove, Listener::Bind(this, &EventLog::EndMove));
        services::RegisterListener(this, EventID::PlayerDie, Listener::Bind(this, &EventLog::PlayerDie));
        services::RegisterListener(this, EventID::EnemyDied, Listener::Bind(this, &EventLog::EnemyDied));
        services::RegisterListener(this, EventID::GameOver, Listener::Bind(this, &EventLog::GameOver));
        services::RegisterListener(this, EventID::PlayerAttackZeus, Listener::Bind(this, &EventLog::AttackZeus));
    }

private:
    // Reads the world clock inside the handler, so the stored time is that of the post and tests
    // can measure delays from it.
    void Add(services::EventID id, const services::EventParam& p) { posts.push_back({id, GetWorld().Time().time, p}); }
    void EndMove(engine::Behaviour*, const services::EventParam& p) { Add(services::EventID::PlayerEndMove, p); }
    void PlayerDie(engine::Behaviour*, const services::EventParam& p) { Add(services::EventID::PlayerDie, p); }
    void EnemyDied(engine::Behaviour*, const services::EventParam& p) { Add(services::EventID::EnemyDied, p); }
    void GameOver(engine::Behaviour*, const services::EventParam& p) { Add(services::EventID::GameOver, p); }
    void AttackZeus(engine::Behaviour*, const services::EventParam& p) { Add(services::EventID::PlayerAttackZeus, p); }
};

// Use it in this order: construct, Build once, spawn actors, then RunUntilPlaying if there is a
// hero. The world in `t` owns everything built; `map`, `game` and `events` merely point into it
// and are null before Build.
class ActorScene {
public:
    // Declared before `log`, so it is destroyed after it. That is why the destructor removes the
    // log listener first: a line logged while the world is torn down would otherwise be pushed
    // into a dead vector.
    testing_support::TestWorld t;
    core::MapController* map = nullptr;
    core::GameController* game = nullptr;
    EventLog* events = nullptr;
    // Messages of every level since construction; the listener drops the level.
    std::vector<std::string> log;

    ActorScene() {
        engine::Log::SetEnabled(true);
        logListener = engine::Log::AddListener([this](engine::LogLevel, const std::string& m) { log.push_back(m); });
        // Config holds static values, such as CoinVsZeus, that outlive a scene. Without the reset,
        // one test's score would be visible to the next.
        progress::Config::Reset();
    }
    ~ActorScene() { engine::Log::RemoveListener(logListener); }
    // The log listener captures `this`, and a copy would also remove the same listener id a second
    // time.
    ActorScene(const ActorScene&) = delete;
    ActorScene& operator=(const ActorScene&) = delete;

    // A board of the painted `cells` with the game controller and the event recorder; no actors.
    void Build(const std::vector<engine::Vector3Int>& cells) {
        t.BuildScene([&](engine::World& w) {
            engine::SceneObject* level = w.CreateObject("Level");
            auto* grid = level->AddBehaviour<engine::Grid>();
            auto* tilemap = w.CreateObject("Tilemap", level)->AddBehaviour<engine::Tilemap>();
            for (const auto& c : cells) tilemap->SetTile(c);
            map = level->AddBehaviour<core::MapController>();
            map->grid = grid;
            map->tilemap = tilemap;
            // The map receives a template for its blocks, so each block carries its own sprite and
            // standing point.
            map->tileBlockPf = engine::MakeTemplate("TileBlock", [](engine::SceneObject& root) {
                auto* sr = root.AddBehaviour<engine::SpriteRenderer>();
                sr->sortingLayerName = "Blocks";
                // EntityTest compares an enemy's drawing order with this value: over a block of
                // order 4 the enemy draws at 5.
                sr->sortingOrder = 4;
                engine::SceneObject* neo = root.GetWorld().CreateObject("neoPoint", &root);
                // Lifts the standing point 0.1 above the block's origin, so a test can tell an
                // actor placed on the point from one left at the block's own position.
                neo->SetLocalPosition({0, 0.1f, 0});
                auto* tb = root.AddBehaviour<core::TileBlock>();
                tb->spriteRenderer = sr;
                tb->neoPointTf = neo;
            });
            game = w.CreateObject("GameController")->AddBehaviour<core::GameController>();
            events = w.CreateObject("EventLog")->AddBehaviour<EventLog>();
            // Every won level ends through the camera behaviour.
            w.CreateObject("Camera")->AddBehaviour<boss::CameraController>();
        });
        // The first frame runs before Build returns, because the spawners called next ask the map
        // for its blocks.
        t.Frame();
    }

    // Ignores the map's answer and relies on `b` starting as null. Tests dereference the result
    // directly, so ask only for painted cells; z is fixed at 0.
    core::TileBlock* At(int x, int y) const {
        core::TileBlock* b = nullptr;
        map->HasTileBlockAt({x, y, 0}, b);
        return b;
    }

    // A figure actor on the block at `cell`: a "figure" child with the skeleton, a "center"
    // child, and a badge child whose "text" child holds pointTxt.
    template <class T>
    T* SpawnFigure(const std::string& name, engine::Vector3Int cell, float point,
                   std::shared_ptr<const engine::SkeletonData> data = Figure(),
                   std::function<void(T&)> extra = {}) {
        // Filled in when the builder runs. The builder captures this and the parameters by
        // reference, so the template must not be instantiated after the function returns.
        T* actor = nullptr;
        auto tmpl = engine::MakeTemplate(name, [&](engine::SceneObject& root) {
            engine::World& w = root.GetWorld();
            actor = root.AddBehaviour<T>();
            auto* sk = w.CreateObject("figure", &root)->AddBehaviour<engine::SkeletonAnimation>();
            sk->skeletonData = data;
            sk->loop = true;
            actor->skeletonAnimation = sk;
            actor->centerPoint = w.CreateObject("center", &root);
            engine::SceneObject* badge = w.CreateObject("badge", &root);
            actor->pointTxt = w.CreateObject("text", badge)->AddBehaviour<actors::PointText>();
            actor->point = point;
            // Runs last, so a test can override any default set above, the point included.
            if (extra) extra(*actor);
        });
        // The actor begins at the block's origin, not at its standing point; moving it there is
        // left to the actor itself.
        t.world.Instantiate(*tmpl, BlockPosition(cell), 0);
        return actor;
    }

    // An item on the block at `cell`: child 0 the picture, child 1 the badge canvas holding the
    // badge and its text, as the item templates lay them out.
    template <class T>
    T* SpawnItem(const std::string& name, engine::Vector3Int cell, actors::EntityType type, float point,
                 std::function<void(T&, engine::SceneObject&)> extra = {}) {
        // Set by the builder through a reference, as in SpawnFigure.
        T* item = nullptr;
        auto tmpl = engine::MakeTemplate(name, [&](engine::SceneObject& root) {
            engine::World& w = root.GetWorld();
            item = root.AddBehaviour<T>();
            // Must stay the first child created: the padlock test finds the picture as Child(0).
            w.CreateObject("picture", &root)->AddBehaviour<engine::SpriteRenderer>();
            engine::SceneObject* canvas = w.CreateObject("canvas", &root);
            canvas->SetLocalPosition({0, 0.6f, 0});
            engine::SceneObject* badge = w.CreateObject("badge", canvas);
            item->pointTxt = w.CreateObject("text", badge)->AddBehaviour<actors::PointText>();
            // The type comes from the caller because one class can serve several kinds: StaticItem
            // is spawned as food, spikes, sword and trap.
            item->entityType = type;
            item->point = point;
            if (extra) extra(*item, root);
        });
        t.world.Instantiate(*tmpl, BlockPosition(cell), 0);
        return item;
    }

    // Steps until the hero's entrance has settled and the game is Playing.
    bool RunUntilPlaying() {
        // The limit keeps a hero that never settles from hanging the run. The result is then
        // false, so callers must assert it.
        return t.RunUntil([this] { return game->currentGameState == core::GameState::Playing; }, 10);
    }

    // Compares whole lines, not parts of them. "Game over by het enemy 1" therefore does not count
    // as "Game over by het enemy", a difference the enemy death cases depend on.
    bool Logged(const std::string& line) const {
        for (const std::string& l : log)
            if (l == line) return true;
        return false;
    }

private:
    engine::Vector3 BlockPosition(engine::Vector3Int cell) const {
        core::TileBlock* b = nullptr;
        // A cell without a block gives the world's origin, not an error, so a mistyped cell puts
        // the actor at (0, 0, 0).
        return map->HasTileBlockAt(cell, b) ? b->Position() : engine::Vector3{};
    }

    int logListener = -1;
};

}  // namespace actor_test
