// The root behaviour of every level template: the level's quest text, and hiding the level's
// items and enemies when the boss battle takes over the screen.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace actors {
class StaticItem;
class EnemyController;
}  // namespace actors

namespace core {

class Level : public engine::Behaviour {
public:
    static thread_local Level* instance;

    std::string quest = "Kill all enemies";
    std::vector<engine::Ref<actors::StaticItem>> items;
    std::vector<engine::Ref<actors::EnemyController>> enemies;
    // A quest the level map authored itself; the level manager's choice of quest comes first
    // and this is only kept for the screens that want it. Empty when the map sets none.
    std::string authoredQuest;

    // Deactivates every active item and enemy of the scene, remembering them in items and enemies.
    void Hide();

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace core
