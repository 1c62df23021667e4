// The invariants the board, the roster and the game state keep, checked frame by frame.
#include "app/cli/InvariantChecker.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "actors/EnemyController.h"
#include "actors/Entity.h"
#include "actors/PlayerController.h"
#include "actors/StaticItem.h"
#include "core/GameController.h"
#include "core/MapController.h"
#include "core/TileBlock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "progress/PlayerData.h"
#include "progress/StringDefine.h"

namespace cli {

namespace {

std::string CellText(const core::TileBlock& b) {
    return "(" + std::to_string(b.posIntInTileMap.x) + "," + std::to_string(b.posIntInTileMap.y) + ")";
}

std::string Named(const engine::Behaviour& b) { return "'" + b.Owner().Name() + "'"; }

}  // namespace

std::string InvariantChecker::Check(engine::World& world) {
    ++framesChecked_;
    core::GameController* controller = core::GameController::instance;
    if (!controller) {
        controller_.Reset();
        lastState_ = core::GameState::None;
        return "";
    }
    // A new scene starts a new attempt: its state starts again from None.
    if (controller_.Get() != controller) {
        controller_ = controller;
        lastState_ = core::GameState::None;
    }
    std::string broken = CheckState(*controller);
    if (broken.empty()) broken = CheckBoard(world);
    if (broken.empty()) broken = CheckRoster(world, *controller);
    return broken;
}

std::string InvariantChecker::CheckProfile(engine::World& world) const {
    const engine::PreferenceStore& prefs = world.Prefs();
    if (const int coins = prefs.GetInt(progress::StringDefine::Coin, 0); coins < 0)
        return "the balance is " + std::to_string(coins) + " coins";
    if (const int level = prefs.GetInt(progress::StringDefine::CurrentLevel, 1); level < 1)
        return "the stored level is " + std::to_string(level);
    const std::string stored = prefs.GetString(progress::StringDefine::PlayerHeroSkin, "");
    std::vector<progress::HeroSkin> skins;
    if (!stored.empty()) skins = progress::PlayerData::ParseHeroSkins(stored);
    // Nothing readable stored counts as the first-run skin, worn (PlayerData.h).
    if (skins.empty()) skins = progress::PlayerData::ParseHeroSkins(progress::PlayerData::DefaultHeroSkins());
    int worn = 0;
    for (const progress::HeroSkin& skin : skins) worn += skin.buyType == progress::BuyType::Used ? 1 : 0;
    if (worn != 1) return std::to_string(worn) + " skins are worn ('" + stored + "')";
    return "";
}

std::string InvariantChecker::CheckState(core::GameController& controller) {
    const core::GameState now = controller.currentGameState;
    const bool final = lastState_ == core::GameState::Win || lastState_ == core::GameState::Loose;
    if (static_cast<int>(now) < static_cast<int>(lastState_) || (final && now != lastState_)) {
        return "game state went from " + std::to_string(static_cast<int>(lastState_)) + " to " +
               std::to_string(static_cast<int>(now));
    }
    lastState_ = now;
    return "";
}

std::string InvariantChecker::CheckBoard(engine::World& world) {
    const core::MapController* map = core::MapController::instance;
    const core::GameController* controller = core::GameController::instance;
    if (!map) return "";
    // Once the level is decided nothing reads the board again, so its records are not held to the
    // rules: a fallen hero stays recorded on its block (the record reads as empty), and a walk
    // still under way after a win may leave the hero recorded on two blocks.
    const bool playing = controller && controller->currentGameState == core::GameState::Playing;
    std::map<const actors::Entity*, const core::TileBlock*> recordedOn;
    for (const auto& ref : map->mainTileBlocks) {
        if (ref.Dangling()) return "the board lists a destroyed block";
        const core::TileBlock* block = ref.Get();
        if (!block) continue;
        // A fallen enemy's block may keep its record: it reads as empty, which is what the rules
        // then see. Lists and the standing records below must not keep the dead, though.
        if (playing && block->lockPadItem.Dangling()) return "block " + CellText(*block) + " records a destroyed padlock";
        if (const actors::Entity* actor = playing ? block->entity.Get() : nullptr) {
            auto [it, fresh] = recordedOn.emplace(actor, block);
            if (!fresh)
                return "actor " + Named(*actor) + " is recorded on blocks " + CellText(*it->second) + " and " +
                       CellText(*block);
        }
        std::set<const core::TileBlock*> seen;
        for (const auto& member : block->neighborTileBlocks) {
            if (member.Dangling()) return "block " + CellText(*block) + " groups with a destroyed block";
            const core::TileBlock* other = member.Get();
            if (!other) continue;
            if (other == block) return "block " + CellText(*block) + " lists itself in its group";
            if (!seen.insert(other).second) return "block " + CellText(*block) + " lists " + CellText(*other) + " twice";
            if (!other->HasNeighbor(block))
                return "block " + CellText(*block) + " lists " + CellText(*other) + " but not the other way round";
        }
    }
    for (actors::Entity* actor : world.FindObjectsOfType<actors::Entity>(true)) {
        if (playing && actor->currentTileBlockOn.Dangling()) return "actor " + Named(*actor) + " stands on a destroyed block";
    }
    // The hero's block records the hero whenever the hero stands still on the board.
    const actors::PlayerController* hero = actors::PlayerController::instance;
    if (hero && playing && !controller->IsTouchBlocked()) {
        const core::TileBlock* heroBlock = hero->currentTileBlockOn.Get();
        if (heroBlock && heroBlock->entity.Get() != hero)
            return "the hero's block " + CellText(*heroBlock) + " does not record the hero";
    }
    return "";
}

std::string InvariantChecker::CheckRoster(engine::World& world, core::GameController& controller) {
    std::set<const actors::EnemyController*> listed;
    for (const auto& ref : controller.allEnemies) {
        if (ref.Dangling()) return "allEnemies lists a destroyed enemy";
        const actors::EnemyController* enemy = ref.Get();
        if (!enemy) return "allEnemies holds an empty entry";
        if (!listed.insert(enemy).second) return "allEnemies lists " + Named(*enemy) + " twice";
    }
    // Living: started (an enemy joins the roster in its first frame) and not past its death.
    for (actors::EnemyController* enemy : world.FindObjectsOfType<actors::EnemyController>(true)) {
        if (!enemy->Started()) continue;
        const bool dead = enemy->entityState == actors::EntityState::Die;
        if (!dead && !listed.count(enemy)) return "living enemy " + Named(*enemy) + " is missing from allEnemies";
        listed.erase(enemy);
    }
    if (!listed.empty()) return "allEnemies lists " + Named(**listed.begin()) + ", which is not in the scene";

    for (const auto& ref : controller.padLocks) {
        if (ref.Dangling()) return "padLocks lists a destroyed padlock";
        const actors::StaticItem* padLock = ref.Get();
        if (!padLock) return "padLocks holds an empty entry";
        if (padLock->entityType != actors::EntityType::PadLock) return "padLocks lists " + Named(*padLock) + ", not a padlock";
        const core::TileBlock* block = padLock->currentTileBlockOn.Get();
        if (!block || !block->IsPadLocked()) return "padLocks lists " + Named(*padLock) + ", which is open";
    }
    return "";
}

}  // namespace cli
