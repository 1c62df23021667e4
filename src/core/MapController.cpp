// The board of one level: block building, height layers and cell lookups.
#include "core/MapController.h"

#include <algorithm>
#include <limits>

#include "core/TileBlock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace core {

// Turns the painted cells of a tile map into block objects once, when the level is created, and
// then ranks them by height. BuildBlocks fills mainTileBlocks and SortIntoLayers reads it, so the
// sort must come second. The lookups scan that same list from front to back and skip null
// references, which makes build order part of their result. A per-thread static pointer lets other
// code reach the board.
thread_local MapController* MapController::instance = nullptr;

void MapController::OnCreate() {
    instance = this;
    mainTileBlocks.clear();
    BuildBlocks();
    // The painted cells must be read before this; hiding the map keeps it from showing together
    // with the blocks made from it.
    if (tilemap) tilemap->Owner().SetActive(false);
    SortIntoLayers();
}

void MapController::OnDestroy() {
    // The check matters when a newer board was created before this one is destroyed: its pointer
    // must survive.
    if (instance == this) instance = nullptr;
}

void MapController::BuildBlocks() {
    if (!tilemap) return;
    const engine::CellBounds bounds = tilemap->GetCellBounds();
    // The upper bounds are exclusive. With z outermost, blocks that share x and y are listed
    // lowest z first, and HasTileBlockAt returns the first match.
    for (int z = bounds.min.z; z < bounds.max.z; ++z) {
        for (int y = bounds.min.y; y < bounds.max.y; ++y) {
            for (int x = bounds.min.x; x < bounds.max.x; ++x) {
                const engine::Vector3Int cell{x, y, z};
                if (!tilemap->HasTile(cell)) continue;
                // The tile's origin is its bottom corner; the block stands on the diamond's centre.
                const engine::Vector3 position = tilemap->CellToWorld(cell) + engine::Vector3{0, 0.5f, 0};
                engine::SceneObject* object = InitTileBlock(position);
                TileBlock* block = object ? object->GetBehaviour<TileBlock>() : nullptr;
                if (!block) continue;
                block->posIntInTileMap = cell;
                mainTileBlocks.emplace_back(block);
            }
        }
    }
}

void MapController::SortIntoLayers() {
    std::vector<float> heights;
    for (const auto& block : mainTileBlocks) {
        if (!block) continue;
        const float y = block->Position().y;
        // Exact comparison, so heights that differ by any rounding become separate layers. Heights
        // 1.5, 1, 1.5 and 0.5 give three layers: 1.5 is layer 0, 1 is layer 1 and 0.5 is layer 2.
        if (std::find(heights.begin(), heights.end(), y) == heights.end()) heights.push_back(y);
    }
    // Highest first: layer 0 draws at the back, lower layers in front of it.
    std::sort(heights.begin(), heights.end(), [](float a, float b) { return a > b; });
    // An empty board gives -1 here, so the loop is skipped and both tower positions stay as they
    // were. With a single layer, both are taken from it.
    const int lastLayer = static_cast<int>(heights.size()) - 1;
    for (int layer = 0; layer <= lastLayer; ++layer) {
        const float y = heights[static_cast<size_t>(layer)];
        for (const auto& block : mainTileBlocks) {
            if (!block || block->Position().y != y) continue;
            if (block->spriteRenderer) block->spriteRenderer->sortingOrder = layer;
            block->currentLayerIndex = layer;
            if (layer == 0) maxTowerPosition = block->Position() + engine::Vector3{0, 0.1f, 0};
            if (layer == lastLayer) minTowerPosition = block->Position() - engine::Vector3{0, 0.1f, 0};
        }
    }
}

engine::SceneObject* MapController::InitTileBlock(engine::Vector3 position) {
    if (!tileBlockPf) return nullptr;
    return GetWorld().Instantiate(*tileBlockPf, position, 0);
}

TileBlock* MapController::FindNearestTileBlock(engine::Vector3 position) const {
    TileBlock* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& block : mainTileBlocks) {
        if (!block) continue;
        const engine::Vector3 p = block->Position();
        const float dx = p.x - position.x;
        const float dy = p.y - position.y;
        // The square root is left out because only the order of the distances matters.
        const float d = dx * dx + dy * dy;
        if (d <= best) {
            best = d;
            nearest = block.Get();
        }
    }
    return nearest;
}

bool MapController::HasTileBlockAt(engine::Vector3Int cell, TileBlock*& tileBlock) const {
    for (const auto& block : mainTileBlocks) {
        if (block && block->posIntInTileMap.x == cell.x && block->posIntInTileMap.y == cell.y) {
            tileBlock = block.Get();
            return true;
        }
    }
    tileBlock = nullptr;
    return false;
}

void MapController::UpdateTileBlockOnMap(engine::Vector3Int /*oldCell*/, engine::Vector3Int /*newCell*/,
                                         TileBlock* /*tileBlock*/) {}

}  // namespace core
