// Opens the level of a visit of the game scene: picks its number, loads and instantiates its
// template ("Levels/Level{n}", falling back to level 1), sets the quest, dresses the hero in the
// skin in use, reports the start to analytics and decides whether the boss battle follows.
//
// Contract: authored into the game scene after the theme controller (blocks read the theme) and
// with the hero reachable in the scene once the level is instantiated. Runs once, when created.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace progress {
class HeroSkinDatas;
}

namespace core {

class Level;

class LevelManager : public engine::Behaviour {
public:
    static thread_local LevelManager* instance;

    int fakeLevel = 0;
    int maxLevel = 40;
    bool ignoreReal = true;
    int currentLevel = 0;
    engine::Ref<Level> currentLevelClass;
    const progress::HeroSkinDatas* heroSkinDatas = nullptr;  // editor-set; not read here

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void GenerateLevel();
};

}  // namespace core
