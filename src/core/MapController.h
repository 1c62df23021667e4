// The board of one level: builds the tile blocks from the painted tile map when created, sorts
// them into height layers and answers the cell lookups the puzzle core uses.
//
// Contract: one per level template; the template builder sets grid, tilemap and tileBlockPf
// before creation. ThemeController must exist before, since each block reads the theme when made.
// Blocks are owned by the scene; mainTileBlocks never changes after the build.
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/draw/Grid.h"
#include "engine/data/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/draw/Tilemap.h"

namespace core {

class TileBlock;

class MapController : public engine::Behaviour {
public:
    static thread_local MapController* instance;

    engine::Ref<engine::Grid> grid;
    // Editor-set: the painted cells and the block template.
    engine::Ref<engine::Tilemap> tilemap;
    engine::TemplatePtr tileBlockPf;
    // Every block of the board, in build order.
    std::vector<engine::Ref<TileBlock>> mainTileBlocks;
    // Only the y of the bounds is read: 0.1 above the highest layer, 0.1 below the lowest.
    engine::Vector3 maxTowerPosition;
    engine::Vector3 minTowerPosition;

    // A new block object at `position`, unrotated, its creation steps already run; null without a template.
    engine::SceneObject* InitTileBlock(engine::Vector3 position);
    // Nearest in the x-y plane; the later block wins a tie; null on an empty board.
    TileBlock* FindNearestTileBlock(engine::Vector3 position) const;
    // The first block whose cell has the same x and y (z ignored).
    bool HasTileBlockAt(engine::Vector3Int cell, TileBlock*& tileBlock) const;
    // Every lookup scans mainTileBlocks, so a moved block needs no bookkeeping here.
    void UpdateTileBlockOnMap(engine::Vector3Int oldCell, engine::Vector3Int newCell, TileBlock* tileBlock);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void BuildBlocks();
    void SortIntoLayers();
};

}  // namespace core
