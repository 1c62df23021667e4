// A small boss-fight scene for the boss tests: the actor tests' board with the hero on it, the boss
// with its own figure, the strike (trigger, body and ZeusBullet1) and the gold figure, built from
// short authored timings so every notice falls at a known moment, and a recorder of boss events.
#pragma once

#include <string>
#include <vector>

#include "actors/ActorScene.h"
#include "actors/PlayerController.h"
#include "boss/Zeus.h"
#include "boss/ZeusBullet1.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "services/EventDispatcherExtension.h"
#include "services/Listener.h"

namespace boss_test {

// The boss's animations: the angry build-up, an attack with one event per name in `events` at
// 0.1 s, 0.5 s, ... (so neither strikes nor the hero's guards overlap), and the rest.
inline std::shared_ptr<const engine::SkeletonData> BossFigure(const std::vector<std::string>& events) {
    std::string list;
    for (size_t i = 0; i < events.size(); ++i) {
        if (i) list += ", ";
        list += R"({"name": ")" + events[i] + R"(", "time": )" + std::to_string(0.1 + 0.4 * static_cast<double>(i)) + "}";
    }
    const double attack = 0.4 * static_cast<double>(events.size()) + 0.2;
    const std::string json = R"({"name": "boss", "parts": [{"name": "body", "shape": "rect", "size": [1, 2]}],
      "animations": {
        "angry_1": {"duration": 0.2}, "angry_2": {"duration": 0.2}, "angry_3": {"duration": 0.2},
        "attack": {"duration": )" + std::to_string(attack) + R"(, "events": [)" + list + R"(]},
        "idle": {"duration": 1}, "hurt": {"duration": 0.3}, "begone": {"duration": 0.4},
        "laugh": {"duration": 0.3}}})";
    return engine::SkeletonData::Parse(json, "boss").ValueOr(nullptr);
}

inline std::shared_ptr<const engine::SkeletonData> StrikeFigure() {
    return engine::SkeletonData::Parse(R"({"name": "strike", "parts": [{"name": "bolt"}],
      "animations": {"attack_2": {"duration": 0.1}, "big_attack_2": {"duration": 0.15}}})", "strike").ValueOr(nullptr);
}

inline std::shared_ptr<const engine::SkeletonData> GoldFigure() {
    return engine::SkeletonData::Parse(R"({"name": "gold", "parts": [{"name": "coins"}],
      "animations": {"Gold": {"duration": 0.2}, "Chest": {"duration": 0.3}}})", "gold").ValueOr(nullptr);
}

// Records what the boss and the hero tell each other, with the game time of each post.
class BossLog : public engine::Behaviour {
public:
    std::vector<std::pair<services::EventID, double>> posts;
    // Where the boss stood when it reported its end.
    engine::Vector3 diedAt;

    int Count(services::EventID id) const {
        int n = 0;
        for (const auto& p : posts) n += p.first == id ? 1 : 0;
        return n;
    }
    double TimeOf(services::EventID id) const {
        for (const auto& p : posts)
            if (p.first == id) return p.second;
        return -1;
    }

protected:
    void OnCreate() override {
        using services::EventID;
        using services::Listener;
        services::RegisterListener(this, EventID::ZeusEndAttack, Listener::Bind(this, &BossLog::EndAttack));
        services::RegisterListener(this, EventID::ZeusDie, Listener::Bind(this, &BossLog::Died));
    }

private:
    void EndAttack(engine::Behaviour*, const services::EventParam&) { Add(services::EventID::ZeusEndAttack); }
    void Died(engine::Behaviour* sender, const services::EventParam&) {
        diedAt = sender->Position();
        Add(services::EventID::ZeusDie);
    }
    void Add(services::EventID id) { posts.emplace_back(id, GetWorld().Time().time); }
};

class BossScene {
public:
    actor_test::ActorScene s;
    actors::PlayerController* hero = nullptr;
    boss::Zeus* zeus = nullptr;
    engine::SkeletonAnimation* figure = nullptr;
    engine::SkeletonAnimation* strike = nullptr;
    boss::ZeusBullet1* bullet = nullptr;
    engine::SkeletonAnimation* gold = nullptr;
    engine::SceneObject* firstPos = nullptr;
    engine::SceneObject* goldPoint = nullptr;
    BossLog* bossLog = nullptr;

    // The hero on (0,0) of a two-block board, the level already won (so its blows hurt the boss),
    // and the boss's first frame already run.
    void Build(const std::vector<std::string>& attackEvents = {"shoot", "shoot", "shoot"}, float heroPoint = 10) {
        s.Build({{0, 0, 0}, {1, 0, 0}});
        hero = s.SpawnFigure<actors::PlayerController>("hero", {0, 0, 0}, heroPoint, actor_test::Figure(),
                                                       [](actors::PlayerController& h) {
                                                           h.Owner().SetTag("Player");
                                                           auto* body = h.Owner().AddBehaviour<engine::BoxCollider2D>();
                                                           body->isTrigger = true;
                                                           body->size = {0.6f, 1.0f};
                                                           body->offset = {0, 0.5f};
                                                       });
        if (!s.RunUntilPlaying()) return;
        s.game->GameOver(true);
        s.game->endGame = true;

        engine::World& w = s.t.world;
        bossLog = w.CreateObject("BossLog")->AddBehaviour<BossLog>();
        firstPos = w.CreateObject("FirstPos");
        firstPos->SetPosition({2, 1, 5});
        goldPoint = w.CreateObject("GoldPoint");
        goldPoint->SetPosition({1, -1, 0});

        auto strikeTemplate = engine::MakeTemplate("Strike", [this](engine::SceneObject& root) {
            strike = root.AddBehaviour<engine::SkeletonAnimation>();
            strike->skeletonData = StrikeFigure();
            auto* trigger = root.AddBehaviour<engine::BoxCollider2D>();
            trigger->isTrigger = true;
            trigger->size = {0.8f, 1.4f};
            trigger->offset = {0, 0.6f};
            root.AddBehaviour<engine::Rigidbody2D>();
            bullet = root.AddBehaviour<boss::ZeusBullet1>();
            bullet->bulletType = 2;
        });
        w.Instantiate(*strikeTemplate, engine::Vector3{20, 20, 0}, 0);
        auto goldTemplate = engine::MakeTemplate("Gold", [this](engine::SceneObject& root) {
            gold = root.AddBehaviour<engine::SkeletonAnimation>();
            gold->skeletonData = GoldFigure();
        });
        w.Instantiate(*goldTemplate, engine::Vector3{-20, 0, 0}, 0);

        const auto bossData = BossFigure(attackEvents);
        auto bossTemplate = engine::MakeTemplate("Zeus", [this, bossData](engine::SceneObject& root) {
            figure = root.GetWorld().CreateObject("figure", &root)->AddBehaviour<engine::SkeletonAnimation>();
            figure->skeletonData = bossData;
            figure->loop = true;
            figure->SetAnimationName("idle");
            zeus = root.AddBehaviour<boss::Zeus>();
            zeus->zeusBullet2 = strike;
            zeus->gold = gold;
            zeus->firstPos = firstPos;
            zeus->goldPoint = goldPoint;
        });
        w.Instantiate(*bossTemplate, engine::Vector3{5, 0, 0}, 0);
        s.t.Frame();
    }

    std::string BossAnimation() const { return figure->AnimationName(); }
    std::string StrikeAnimation() const { return strike->AnimationName(); }
};

}  // namespace boss_test
