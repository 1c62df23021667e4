// The change of scenery from the won board to the boss arena.
#include "boss/BattleZeus.h"

#include "actors/PlayerController.h"
#include "actors/Princess.h"
#include "boss/Zeus.h"
#include "core/Level.h"
#include "core/MapController.h"
#include "core/TileBlock.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tween.h"
#include "engine/scene/World.h"
#include "progress/Config.h"

namespace boss {

thread_local BattleZeus* BattleZeus::instance = nullptr;

void BattleZeus::OnCreate() {
    instance = this;
    if (engine::SceneObject* arena = render.Get()) arena->SetActive(false);
    if (engine::SpriteRenderer* cover = blurImg.Get()) cover->Owner().SetActive(false);
}

void BattleZeus::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void BattleZeus::OnStart() {
    if (!progress::Config::ShowBattleZeus) {
        if (engine::SceneObject* boss = zeus.Get()) boss->SetActive(false);
    } else {
        LoadArenaSkeletons();
    }
}

// The arena's figures come to life only when it is revealed; their skeleton data is parsed now
// and kept by the world, which hands it to each figure when it is created.
void BattleZeus::LoadArenaSkeletons() {
    engine::SceneObject* arena = render.Get();
    if (!arena) return;
    std::vector<engine::SkeletonAnimation*> figures;
    arena->GetBehavioursInChildren(figures, true);
    engine::World& world = GetWorld();
    for (const engine::SkeletonAnimation* figure : figures) {
        if (figure->skeletonData || figure->skeletonDataPath.empty()) continue;
        // A broken file is told once more, by the figure itself, when the arena shows it.
        (void)world.Animation().LoadSkeleton(world.GetResources(), figure->skeletonDataPath);
    }
}

void BattleZeus::Init() { StartRoutine(InitIE()); }

engine::Routine BattleZeus::InitIE() {
    co_await engine::WaitSeconds(0.4f);
    if (engine::SpriteRenderer* cover = blurImg.Get()) {
        cover->Owner().SetActive(true);
        const engine::Ref<engine::SpriteRenderer> coverRef(cover);
        const engine::Ref<BattleZeus> self(this);
        engine::Tween::To(
            cover, [coverRef] { return coverRef ? coverRef->color.a : 0.0f; },
            [coverRef](float a) {
                if (coverRef) coverRef->color.a = a;
            },
            0.0f, 1.3f)
            .OnComplete([self] {
                if (BattleZeus* b = self.Get()) b->RevealBoss();
            });
    }
    SwapBoardForArena();
}

void BattleZeus::RevealBoss() {
    if (engine::SpriteRenderer* cover = blurImg.Get()) cover->Owner().SetActive(false);
    if (Zeus* boss = Zeus::instance) boss->Attack();
}

// Runs in the frame the cover appears, so the player never sees the board go.
void BattleZeus::SwapBoardForArena() {
    if (core::MapController* map = core::MapController::instance) {
        for (const auto& block : map->mainTileBlocks)
            if (block) block->Owner().SetActive(false);
    }
    if (core::Level* level = core::Level::instance) level->Hide();
    if (actors::Princess* princess = actors::Princess::instance) princess->Owner().SetActive(false);
    if (engine::SceneObject* arena = render.Get()) arena->SetActive(true);
    staged = true;
    actors::PlayerController* hero = actors::PlayerController::instance;
    const core::TileBlock* start = sourCol.Get();
    if (hero && start) {
        const engine::SceneObject* spot = start->neoPointTf.Get();
        hero->PrepareBossBattle(spot ? spot->Position() : start->Position());
    }
}

}  // namespace boss
