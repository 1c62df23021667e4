// The staging of the boss battle: under a blurred cover it swaps the board for the arena, puts the
// hero on the arena's start column and, once the cover has faded, lets the boss attack.
//
// Contract: authored once into the game scene (ArenaTemplates) with render, zeus, sourCol,
// targetCol and blurImg set by the builder; reached through `instance`. The encounter resolution
// (after the last enemy) or the hero's WinIE (after a rescue) calls Init once per won level that
// has Config::ShowBattleZeus set. The hero reads targetCol as its attack destination. On such a
// level the arena's figures have their skeletons parsed before the first frame, with the level, so
// the swap mid-fight only looks them up.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/draw/SpriteRenderer.h"

namespace core {
class TileBlock;
}

namespace boss {

class BattleZeus : public engine::Behaviour {
public:
    static thread_local BattleZeus* instance;

    engine::Ref<engine::SceneObject> render;
    engine::Ref<engine::SceneObject> zeus;
    engine::Ref<core::TileBlock> sourCol;
    engine::Ref<core::TileBlock> targetCol;
    // The cover; its authored colour is the opacity it shows at.
    engine::Ref<engine::SpriteRenderer> blurImg;

    void Init();

    // True once the arena has taken the board's place in this scene (the CLI's summary reads it).
    bool Staged() const { return staged; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override;

private:
    engine::Routine InitIE();
    void RevealBoss();
    void SwapBoardForArena();
    void LoadArenaSkeletons();

    bool staged = false;
};

}  // namespace boss
