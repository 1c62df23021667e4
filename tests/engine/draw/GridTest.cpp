// The isometric grid and the tile map's painted cells.
#include <gtest/gtest.h>

#include "engine/draw/Grid.h"
#include "engine/draw/Tilemap.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

TEST(GridTest, CellsAndWorldPointsAgree) {
    testing_support::TestWorld t;
    Grid* grid = nullptr;
    Tilemap* map = nullptr;
    t.BuildScene([&](World& w) {
        SceneObject* g = w.CreateObject("Grid");
        g->SetPosition({2, 1, 0});
        grid = g->AddBehaviour<Grid>();
        map = w.CreateObject("Tilemap", g)->AddBehaviour<Tilemap>();
    });
    // One whole step up is (x+1, y+1), one cell height higher; neighbours are half a step apart.
    const Vector3 a = grid->CellToWorld(Vector3Int{0, 0, 0});
    EXPECT_EQ(a, (Vector3{2, 1, 0}));
    EXPECT_EQ(grid->CellToWorld(Vector3Int{1, 1, 0}) - a, (Vector3{0, 0.5f, 0}));
    EXPECT_EQ(grid->CellToWorld(Vector3Int{1, 0, 0}) - a, (Vector3{0.5f, 0.25f, 0}));
    EXPECT_EQ(grid->CellToWorld(Vector3Int{0, 1, 0}) - a, (Vector3{-0.5f, 0.25f, 0}));
    for (const Vector3Int c : {Vector3Int{0, 0}, Vector3Int{3, -2}, Vector3Int{-4, 5}}) {
        // The centre of a diamond is a quarter cell height above its bottom corner.
        EXPECT_EQ(grid->WorldToCell(grid->CellToWorld(c) + Vector3{0, 0.25f, 0}), c);
    }

    EXPECT_EQ(map->GetCellBounds().min, (Vector3Int{0, 0, 0}));
    map->SetTile({1, -2, 0});
    map->SetTile({-1, 3, 0});
    EXPECT_TRUE(map->HasTile({1, -2, 0}));
    EXPECT_FALSE(map->HasTile({1, -2, 1}));
    EXPECT_EQ(map->GetCellBounds().min, (Vector3Int{-1, -2, 0}));
    EXPECT_EQ(map->GetCellBounds().max, (Vector3Int{2, 4, 1}));
    EXPECT_EQ(map->CellToWorld({1, 1, 0}), grid->CellToWorld(Vector3Int{1, 1, 0}));
}

}  // namespace
