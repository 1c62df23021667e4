// The level root.
#include "core/Level.h"

#include "actors/EnemyController.h"
#include "actors/StaticItem.h"
#include "engine/scene/World.h"

namespace core {

// Publishes the level root through a per-thread pointer while it exists, and on request switches
// off the scene's items and enemies.
thread_local Level* Level::instance = nullptr;

void Level::OnCreate() { instance = this; }

void Level::OnDestroy() {
    // A newer level may already hold the pointer, and destroying the older one must not clear it.
    if (instance == this) instance = nullptr;
}

void Level::Hide() {
    engine::World& world = GetWorld();
    // Cleared first, so a second call does not list the same object twice.
    items.clear();
    enemies.clear();
    for (actors::StaticItem* item : world.FindObjectsOfType<actors::StaticItem>()) items.emplace_back(item);
    for (actors::EnemyController* enemy : world.FindObjectsOfType<actors::EnemyController>()) enemies.emplace_back(enemy);
    for (const auto& item : items)
        if (item) item->Owner().SetActive(false);
    for (const auto& enemy : enemies)
        if (enemy) enemy->Owner().SetActive(false);
}

}  // namespace core
