// The game controller's encounter resolution: after every move or hero step, decide whether the
// hero fights or takes the weakest actor next to it, walks, or hands the board back.
#include <algorithm>
#include <limits>
#include <map>
#include <string>

#include "actors/Entity.h"
#include "actors/EntityType.h"
#include "actors/PlayerController.h"
#include "boss/BattleZeus.h"
#include "boss/CameraController.h"
#include "core/GameController.h"
#include "core/MapController.h"
#include "core/TileBlock.h"
#include "core/TileBlockHelper.h"
#include "engine/data/Log.h"
#include "engine/time/Routine.h"
#include "progress/Config.h"
#include "services/EventParam.h"

namespace core {

using actors::EntityDirect;
using actors::EntityType;
using engine::BoolText;
using engine::Log;

namespace {

bool Contains(const std::vector<TileBlock*>& list, const TileBlock* block) {
    return std::find(list.begin(), list.end(), block) != list.end();
}

bool IsEnemy(const actors::Entity* e) { return e && e->entityType == EntityType::Enemy; }

EntityDirect Opposite(EntityDirect d) { return d == EntityDirect::Left ? EntityDirect::Right : EntityDirect::Left; }

bool AreAdjacent(engine::Vector3Int a, engine::Vector3Int b) {
    return (a.y == b.y && (a.x - b.x == 1 || b.x - a.x == 1)) || (a.x == b.x && (a.y - b.y == 1 || b.y - a.y == 1));
}

bool HasCell(engine::Vector3Int c) {
    const engine::Vector3Int none = progress::Config::Vector3IntDefault;
    return c.x != none.x || c.y != none.y || c.z != none.z;
}

std::vector<TileBlock*> GroupOf(const TileBlock* block) {
    std::vector<TileBlock*> group;
    for (const auto& member : block->neighborTileBlocks)
        if (member) group.push_back(member.Get());
    return group;
}

}  // namespace

TileBlock* GameController::HeroTileBlock() const {
    actors::PlayerController* hero = actors::PlayerController::instance;
    return hero ? hero->currentTileBlockOn.Get() : nullptr;
}

void GameController::PlayerEndMoveEvent(engine::Behaviour* /*sender*/, const services::EventParam& param) {
    if (currentGameState == GameState::Playing) {
        // A tower in the player's hand means the hero's turn was over when it was picked up. After
        // food the hero's "victory" ends the same turn a second time, late; acting on that repeat
        // would unblock touch under the player's drag, and the hero's next turn would run with
        // towers free to move under it.
        if (touchingTileBlock) {
            Log::Info("PlayerEndMove ignored: a tower is in hand");
            return;
        }
        TileBlock* stepEnd = services::UnboxRef<TileBlock>(param);
        // After a hero step the fight comes first, then the walk.
        if (!PlayerAction(stepEnd) && !CheckPlayerMove()) blockTouch = false;
        return;
    }
    if (currentGameState == GameState::Win && !endGame) {
        endGame = true;
        TileBlock* hero = HeroTileBlock();
        const size_t groupSize = hero ? hero->neighborTileBlocks.size() : 0;
        Log::Info("Game over player end move point:" + std::to_string(groupSize + 1));
        if (progress::Config::ShowBattleZeus) {
            if (boss::BattleZeus* battle = boss::BattleZeus::instance) battle->Init();
        } else if (actors::PlayerController* player = actors::PlayerController::instance) {
            player->Victory();
            if (boss::CameraController* camera = boss::CameraController::instance) camera->ZoomIn(player->Position(), true);
        }
    }
}

void GameController::EnemyDiedEvent(engine::Behaviour* /*sender*/, const services::EventParam& /*param*/) {
    StartRoutine(EnemyDiedIE());
}

engine::Routine GameController::EnemyDiedIE() {
    {
        const actors::Entity* attacker = tileBlockAttacker ? tileBlockAttacker->entity.Get() : nullptr;
        // An enemy that dies while it was the attacker changes nothing here.
        if (!attacker || attacker->entityType != EntityType::Player) co_return;
    }
    co_await engine::WaitSeconds(0.5f);

    engine::Ref<TileBlock> attackerBlock = tileBlockAttacker;
    engine::Ref<TileBlock> attackedBlock = attackedTileBlock;
    if (!attackerBlock || !attackedBlock) co_return;
    if (actors::Entity* hero = attackerBlock->entity.Get()) {
        if (const actors::Entity* dead = attackedBlock->entity.Get()) hero->AddPoint(dead->point, true);
    }
    attackedBlock->entity.Reset();
    co_await engine::WaitSeconds(1);

    if (!attackerBlock || !attackedBlock) co_return;
    // A won level fights and takes nothing more. The blows of a fight count only while playing, so
    // a fight started now (a "BigBoss" fell with another enemy beside the hero) would never end,
    // and an item (a trap beside the last enemy) could still kill the hero of a won level. The hero
    // walks into the cleared block instead, and the end of that walk plays out the win.
    if (currentGameState == GameState::Playing && PlayerAction(tileBlockAttacker.Get())) {
        // Another actor is next to the hero: the cleared block is conquered without being entered.
        Log::Info("wwwwwwwww");
        attackerBlock->AddNeighbor(attackedBlock.Get());
        attackedBlock->PlayerStraighTowards();
    } else if (attackerBlock->entity) {
        // The routine's own copies, not the shared fields: a second after-death routine started
        // meanwhile rewrites those, and the hero would end up recorded on two blocks.
        attackerBlock->entity->Move(attackerBlock.Get(), attackedBlock.Get());
    }
    attackerBlock.Reset();
    attackedBlock.Reset();
}

bool GameController::PlayerAction(TileBlock* /*_touchTileBlock*/) {
    TileBlock* hero = HeroTileBlock();
    if (!hero) return false;
    std::vector<TileBlock*> emptyTbs;
    std::vector<TileBlock*> hasEntityTbs;
    GetAllNeighbors(hero, emptyTbs, hasEntityTbs, 1);
    Log::Info("EntityAction start:" + std::to_string(hasEntityTbs.size()));

    std::map<int, std::vector<TileBlock*>> byDistance;
    for (TileBlock* block : hasEntityTbs) {
        if (block->IsPadLocked()) continue;
        const int distance = TileBlockHelper::Distance(hero, block);
        byDistance[distance].push_back(block);
        Log::Info("kkkkkkkkkkkkkkk:" + std::to_string(distance));
    }

    TileBlock* target = nullptr;
    if (!byDistance.empty()) {
        // Strictly lower power replaces, so on a tie the earlier block in search order stays.
        for (TileBlock* block : byDistance.begin()->second)
            if (!target || block->entity->point < target->entity->point) target = block;
    }
    Log::Info("EntityAction targetTileBlock?.instanceId:" + (target ? std::to_string(target->instanceId) : ""));
    if (!target) return false;

    actors::Entity* heroActor = hero->entity.Get();
    actors::Entity* targetActor = target->entity.Get();
    if (!heroActor || !targetActor) return false;

    const float t = targetActor->point;
    const float h = heroActor->point;
    // The stronger side attacks; on a tie an enemy attacks (so the hero loses it), an item is taken.
    const bool targetAttacks = t > h || (!(t < h) && IsEnemy(targetActor));
    TileBlock* attacker = targetAttacks ? target : hero;
    TileBlock* defender = targetAttacks ? hero : target;
    attackedTileBlock = defender;
    tileBlockAttacker = attacker;

    const EntityDirect d = TileBlockHelper::Direct(attacker, defender);
    if (!IsEnemy(heroActor) && !IsEnemy(targetActor)) {
        if (actors::PlayerController::instance) actors::PlayerController::instance->MoveToStaticItem(hero, target);
        return true;
    }
    actors::Entity* attackerActor = attacker->entity.Get();
    actors::Entity* defenderActor = defender->entity.Get();
    attackerActor->Attack(d, defenderActor->point);
    defenderActor->Attack(Opposite(d), attackerActor->point);
    return true;
}

bool GameController::CheckPlayerMove() {
    TileBlock* hero = HeroTileBlock();
    if (!hero) return false;

    const NeighborRecords nextToHero = GetNeighbors({hero});
    Log::Info("CheckPlayerMove 1:" + std::to_string(nextToHero.size()));
    for (const auto& record : nextToHero) {
        for (TileBlock* block : record.second) {
            Log::Info("tile block id:" + std::to_string(block->instanceId));
            // An actor next to the hero is for PlayerAction.
            if (block->entity) return false;
        }
    }
    Log::Info("CheckPlayerMove 2");

    const std::vector<TileBlock*> group = GroupOf(hero);
    std::vector<TileBlock*> heroWithGroup{hero};
    heroWithGroup.insert(heroWithGroup.end(), group.begin(), group.end());
    const NeighborRecords nextToGroup = GetNeighbors(group);

    TileBlock* target = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& record : nextToGroup) {
        for (TileBlock* block : record.second) {
            if (Contains(heroWithGroup, block) || !block->entity || !(block->entity->point < best)) continue;
            Log::Info("Same:" + std::to_string(block->instanceId));
            best = block->entity->point;
            target = record.first;
        }
    }
    Log::Info("CheckPlayerMove 3:" + BoolText(target != nullptr));

    if (!target) {
        std::vector<TileBlock*> emptyTbs;
        std::vector<TileBlock*> hasEntityTbs;
        GetAllNeighbors(hero, emptyTbs, hasEntityTbs, 1);
        for (TileBlock* block : emptyTbs)
            Log::Info("CheckPlayerMove emptyTbs block id:" + std::to_string(block->instanceId));
        for (TileBlock* block : emptyTbs) {
            if (!Contains(group, block)) {
                target = block;
                Log::Info("CheckPlayerMove emptyTb:" + std::to_string(block->instanceId));
                break;
            }
        }
        if (!target) {
            emptyTbs.clear();
            hasEntityTbs.clear();
            GetAllNeighbors(hero, emptyTbs, hasEntityTbs, -1);
            hasEntityTbs.erase(std::remove(hasEntityTbs.begin(), hasEntityTbs.end(), hero), hasEntityTbs.end());
            for (TileBlock* block : emptyTbs) {
                // The hero's own block is no destination, even when nothing is recorded on it.
                if (block != hero && !Contains(group, block)) {
                    target = block;
                    break;
                }
            }
            if (!target) return false;
        }
    }
    if (actors::PlayerController::instance) actors::PlayerController::instance->MoveToNeighbor(hero, target);
    return true;
}

GameController::NeighborRecords GameController::GetNeighbors(const std::vector<TileBlock*>& tbs) const {
    NeighborRecords records;
    MapController* map = MapController::instance;
    if (!map) return records;
    for (TileBlock* tb : tbs) {
        std::vector<TileBlock*> collected;
        for (const auto& ref : map->mainTileBlocks) {
            TileBlock* n = ref.Get();
            if (!n || Contains(tbs, n) || Contains(collected, n) || n->IsPadLocked()) continue;
            if (!HasCell(n->posIntInTileMap) || !AreAdjacent(tb->posIntInTileMap, n->posIntInTileMap)) continue;
            collected.push_back(n);
        }
        if (!collected.empty()) records.emplace_back(tb, std::move(collected));
    }
    return records;
}

void GameController::GetAllNeighbors(TileBlock* tbs, std::vector<TileBlock*>& emptyTbs,
                                     std::vector<TileBlock*>& hasEntityTbs, int layer) const {
    MapController* map = MapController::instance;
    if (!map || !tbs) return;
    const engine::Vector3Int c = tbs->posIntInTileMap;
    const engine::Vector3Int cells[] = {{c.x, c.y + 1, c.z}, {c.x, c.y - 1, c.z}, {c.x - 1, c.y, c.z}, {c.x + 1, c.y, c.z}};
    for (const engine::Vector3Int& cell : cells) {
        TileBlock* n = nullptr;
        if (!map->HasTileBlockAt(cell, n) || Contains(emptyTbs, n) || Contains(hasEntityTbs, n)) continue;
        if (n->entity)
            hasEntityTbs.push_back(n);
        else
            emptyTbs.push_back(n);
        // Depth first: everything reachable from n is searched before the next cell of this block.
        if (layer != 1) GetAllNeighbors(n, emptyTbs, hasEntityTbs, layer);
    }
}

}  // namespace core
