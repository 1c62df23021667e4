// Choosing and opening the level.
#include "core/LevelManager.h"

#include <optional>
#include <string>

#include "actors/PlayerController.h"
#include "actors/Princess.h"
#include "core/Level.h"
#include "engine/data/Log.h"
#include "engine/store/PreferenceStore.h"
#include "engine/data/Random.h"
#include "engine/data/Resources.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/World.h"
#include "monetisation/FireBaseManager.h"
#include "progress/Config.h"
#include "progress/HeroSkin.h"
#include "progress/PlayerData.h"
#include "progress/StringDefine.h"
#include "services/SkeletonHelper.h"

namespace core {

// Creation does all the work: the level number is settled first, then GenerateLevel builds the
// scene from it. The template must be instantiated before the quest and the hero's skin are
// handled, because the princess and the hero are looked up in the world. The number of the level
// and the number of the template loaded are kept apart, so analytics and the boss battle follow
// currentLevel even when another template is played.
thread_local LevelManager* LevelManager::instance = nullptr;

void LevelManager::OnCreate() {
    instance = this;
    const int selected = progress::Config::LevelSelect;
    // Zero in LevelSelect means no choice was made; the saved level is used then, with 1 as the
    // fallback.
    currentLevel = selected != 0 ? selected : GetWorld().Prefs().GetInt(progress::StringDefine::CurrentLevel, 1);
    GenerateLevel();
}

void LevelManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LevelManager::GenerateLevel() {
    engine::World& world = GetWorld();
    ignoreReal = false;
    // A positive fakeLevel overrides both the selected and the saved level.
    if (fakeLevel > 0) currentLevel = fakeLevel;
    int toLoad = currentLevel;
    // Only the template is drawn at random past maxLevel; with maxLevel 40, level 43 is still
    // reported as 43.
    if (toLoad > maxLevel) toLoad = world.Rng().Range(10, maxLevel + 1);

    engine::Result<engine::TemplatePtr> levelTemplate =
        world.GetResources().LoadTemplate("Levels/Level" + std::to_string(toLoad));
    if (!levelTemplate) {
        // A broken or missing level must not stop the game: say why in the log and play level 1.
        engine::Log::Warning("Level " + std::to_string(toLoad) + " did not load (" + levelTemplate.error() +
                             "); playing level 1");
        levelTemplate = world.GetResources().LoadTemplate("Levels/Level1");
    }
    if (!levelTemplate) {
        engine::Log::Error("Level 1 did not load: " + levelTemplate.error());
        // Leaving here skips the quest, skin and analytics, and ShowBattleZeus keeps its earlier
        // value.
        return;
    }

    engine::SceneObject* levelObject = world.Instantiate(**levelTemplate);
    currentLevelClass = levelObject->GetBehaviour<Level>();
    if (currentLevelClass) {
        // Replaces the quest the template came with; authoredQuest is left as it is.
        currentLevelClass->quest = "Kill all enemies";
        if (world.FindObjectOfType<actors::Princess>()) currentLevelClass->quest = "Save the Princess";
    }

    std::optional<progress::HeroSkin> used;
    progress::PlayerData::GetHeroSkins(used);
    const progress::PlayerType skinType = used ? used->playerType : progress::Config::playerTypeDefault;
    const std::string skinName = services::SkeletonHelper::GetSkinNameByPlayerType(skinType);
    if (actors::PlayerController* hero = world.FindObjectOfType<actors::PlayerController>()) {
        if (engine::SkeletonAnimation* skeleton = hero->skeletonAnimation.Get()) {
            skeleton->Initialize(true);
            skeleton->SetSkin(skinName);
        }
    }

    if (monetisation::FireBaseManager* analytics = monetisation::FireBaseManager::instance())
        analytics->LogPlayLevel(currentLevel, skinName);
    // True on multiples of five: level 10 gives remainder 0, level 12 gives 2.
    progress::Config::ShowBattleZeus = currentLevel % 5 == 0;
}

}  // namespace core
