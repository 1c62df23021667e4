// The game scene's HUD: the level and its quest, the coin balance, home, replay, skip by rewarded
// video and shop; and the switchboard of a level's end, opening the win or lose screen (after the
// one-time rate prompt at the first end of level 5).
//
// Contract: authored into the game scene after the level manager (it reads the level when it
// becomes active), with every field set by the builder. The result screens and the rate prompt
// are inactive objects it activates. Home and replay are hidden on levels 1 to 5. Scene changes
// take every pooled object back first. `instance` is the HUD of the scene.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "services/EventParam.h"

namespace engine::ui {
class Button;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace screens {

class RateScreen;

class GameUIManager final : public engine::Behaviour {
public:
    static thread_local GameUIManager* instance;
    static constexpr const char* kRateScreenKey = "RateScreen";

    engine::Ref<engine::ui::Button> homeBtn;
    engine::Ref<engine::ui::Button> replayBtn;
    engine::Ref<engine::ui::Text> questTxt;
    engine::Ref<engine::ui::Text> coinTxt;
    engine::Ref<engine::ui::Button> skipBtn;
    engine::Ref<engine::ui::RectTransform> winScreen;
    engine::Ref<engine::ui::RectTransform> loseScreen;
    engine::Ref<engine::ui::Button> shopBtn;
    engine::Ref<RateScreen> rateScreen;
    bool win = false;

    void ShowDebugLog();
    void SkipClicked();
    void HomeClicked();
    void ReplayClicked();
    void ShopClicked();
    void GameOverEvent(engine::Behaviour* sender, const services::EventParam& param);
    void CoinChangeEvent(engine::Behaviour* sender, const services::EventParam& param);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void ShowResult(bool won);
};

// The level being played (the level manager's), 1 when there is none yet.
int CurrentLevel();
// Stores the next progression level after a skip or a win-by-video, when the level came from the
// stored progress (Config::LevelSelect 0); a level picked on the level select leaves it alone.
void AdvanceStoredLevel(engine::World& world);
// Takes every pooled object back and reloads the game scene by its build index.
void ReloadGameScene(engine::World& world);

}  // namespace screens
