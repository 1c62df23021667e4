// Authored layout of the boss arena: positions in world units relative to the camera's centre,
// laid out for the game scene's authored view (4.5 units above and below the centre, 5 wide).
#include "scenes/ArenaTemplates.h"

#include "boss/BattleZeus.h"
#include "boss/CameraController.h"
#include "boss/Zeus.h"
#include "boss/ZeusBullet1.h"
#include "core/TileBlock.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "scenes/ActorTemplates.h"

namespace scenes {

namespace {

using engine::SceneObject;
using engine::Vector3;

// The camera looks down -z from z = -10; the arena stands at z = 0 like the board.
constexpr float kInFront = 10;

SceneObject* Child(SceneObject& parent, const char* name, Vector3 local) {
    SceneObject* o = parent.GetWorld().CreateObject(name, &parent);
    o->SetLocalPosition(local);
    return o;
}

engine::SkeletonAnimation* AddFigure(SceneObject& o, const char* path, const char* animation, bool loop) {
    auto* figure = o.AddBehaviour<engine::SkeletonAnimation>();
    figure->skeletonDataPath = path;
    figure->loop = loop;
    figure->sortingLayerName = "Actors";
    if (*animation) figure->SetAnimationName(animation);
    return figure;
}

core::TileBlock* AddColumn(engine::World& world, SceneObject& arena, const char* name, Vector3 local) {
    static const engine::TemplatePtr column = TileBlockTemplate();
    SceneObject* o = world.Instantiate(*column, &arena);
    o->SetName(name);
    o->SetLocalPosition(local);
    return o->GetBehaviour<core::TileBlock>();
}

// The strike lands on the hero and carries the trigger that makes it guard; it is not pooled.
engine::SkeletonAnimation* BuildStrike(SceneObject& arena) {
    SceneObject* strike = Child(arena, "ZeusStrike", {1.3f, 2.6f, 0});
    engine::SkeletonAnimation* figure = AddFigure(*strike, "skeletons/zeus_strike.json", "", false);
    figure->sortingLayerName = "Effects";
    auto* trigger = strike->AddBehaviour<engine::BoxCollider2D>();
    trigger->isTrigger = true;
    trigger->size = {0.8f, 1.4f};
    trigger->offset = {0, 0.6f};
    strike->AddBehaviour<engine::Rigidbody2D>();
    strike->AddBehaviour<boss::ZeusBullet1>()->bulletType = 2;
    return figure;
}

}  // namespace

void BuildArena(engine::World& world, SceneObject& camera) {
    auto* staging = world.CreateObject("BattleZeus")->AddBehaviour<boss::BattleZeus>();

    // Authored hidden, so nothing of the arena comes to life before the battle reveals it.
    SceneObject* arena = Child(camera, "Arena", {0, 0, kInFront});
    arena->SetActive(false);
    auto* backdrop = arena->AddBehaviour<engine::SpriteRenderer>();
    backdrop->sprite = engine::Sprite::Create("arena_bg", {12, 20});
    backdrop->sortingLayerName = "Background";
    // The bolt is not part of the backdrop, which a wide window repeats beside the arena.
    auto* bolt = Child(*arena, "Bolt", {1.0f, 2.7f, 0})->AddBehaviour<engine::SpriteRenderer>();
    bolt->sprite = engine::Sprite::Create("arena_bolt", {3, 3});
    bolt->sortingLayerName = "Background";
    bolt->sortingOrder = 1;

    staging->render = arena;
    staging->sourCol = AddColumn(world, *arena, "SourCol", {-1.5f, -0.6f, 0});
    staging->targetCol = AddColumn(world, *arena, "TargetCol", {0.1f, -0.6f, 0});

    SceneObject* firstPos = Child(*arena, "FirstPos", {1.45f, -1.0f, 0});
    SceneObject* goldPoint = Child(*arena, "GoldPoint", {0.8f, -1.3f, 0});

    SceneObject* boss = Child(*arena, "Zeus", firstPos->LocalPosition());
    AddFigure(*Child(*boss, "Skeleton", {}), "skeletons/zeus.json", "idle", true);
    auto* zeus = boss->AddBehaviour<boss::Zeus>();
    zeus->firstPos = firstPos;
    zeus->goldPoint = goldPoint;
    zeus->zeusBullet2 = BuildStrike(*arena);
    zeus->gold = AddFigure(*Child(*arena, "ZeusGold", goldPoint->LocalPosition()), "skeletons/zeus_gold.json", "",
                           false);
    staging->zeus = boss;

    SceneObject* cover = Child(camera, "BlurImg", {0, 0, kInFront});
    cover->SetActive(false);
    auto* blur = cover->AddBehaviour<engine::SpriteRenderer>();
    // Large enough for the widest view the board framing may choose.
    blur->sprite = engine::Sprite::Create("battle_blur", {60, 60});
    blur->color = {0.86f, 0.9f, 0.98f, 0.92f};
    blur->sortingLayerName = "UI";
    blur->sortingOrder = 100;
    staging->blurImg = blur;

    camera.AddBehaviour<boss::CameraController>();
}

}  // namespace scenes
