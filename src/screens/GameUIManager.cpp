// The HUD and the end of a level.
#include "screens/GameUIManager.h"

#include <string>

#include "core/Level.h"
#include "core/LevelManager.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "monetisation/AdsManager.h"
#include "progress/Config.h"
#include "progress/MoneyHelper.h"
#include "progress/StringDefine.h"
#include "screens/RateScreen.h"
#include "services/AudioManager.h"
#include "services/DebugLogPanel.h"
#include "services/EventDispatcherExtension.h"
#include "services/ObjectPool.h"

namespace screens {

// One slot per thread: another thread reads null here, not this thread's HUD.
thread_local GameUIManager* GameUIManager::instance = nullptr;

// A missing level manager and a level of zero or below both give 1, so callers can rely on a
// positive number.
int CurrentLevel() {
    const core::LevelManager* levels = core::LevelManager::instance;
    return levels && levels->currentLevel > 0 ? levels->currentLevel : 1;
}

// A missing entry counts as level 1, so the first advance stores 2; a stored 7 becomes 8.
void AdvanceStoredLevel(engine::World& world) {
    if (progress::Config::LevelSelect != 0) return;
    engine::PreferenceStore& prefs = world.Prefs();
    prefs.SetInt(progress::StringDefine::CurrentLevel, prefs.GetInt(progress::StringDefine::CurrentLevel, 1) + 1);
}

// The pool is emptied before the load because it stays alive across scenes, unlike the scene its
// objects are in use in.
void ReloadGameScene(engine::World& world) {
    if (services::ObjectPool* pool = services::ObjectPool::Instance()) pool->ReleaseAll();
    world.LoadScene(world.ActiveSceneBuildIndex());
}

void GameUIManager::OnCreate() { instance = this; }

void GameUIManager::OnDestroy() {
    // Cleared only if it still points here, so the end of an old HUD can't wipe the entry of one
    // created since.
    if (instance == this) instance = nullptr;
}

// Both texts are filled on every enable. For level 3 the title is "Level 3:" followed directly by
// the quest, or by nothing when there is no level object yet.
void GameUIManager::OnEnable() {
    const core::LevelManager* levels = core::LevelManager::instance;
    const core::Level* level = levels ? levels->currentLevelClass.Get() : nullptr;
    if (engine::ui::Text* t = questTxt.Get())
        t->SetText("Level " + std::to_string(CurrentLevel()) + ":" + (level ? level->quest : std::string()));
    if (engine::ui::Text* t = coinTxt.Get()) t->SetText(progress::MoneyHelper::GetMoneyFormat());
}

void GameUIManager::OnStart() {
    if (engine::ui::Button* b = shopBtn.Get()) b->AddListener([this] { ShopClicked(); });
    if (engine::ui::Button* b = replayBtn.Get()) b->AddListener([this] { ReplayClicked(); });
    if (engine::ui::Button* b = homeBtn.Get()) b->AddListener([this] { HomeClicked(); });
    if (engine::ui::Button* b = skipBtn.Get()) b->AddListener([this] { SkipClicked(); });
    services::RegisterListener(this, services::EventID::GameOver,
                               services::Listener::Bind(this, &GameUIManager::GameOverEvent));
    services::RegisterListener(this, services::EventID::CoinChange,
                               services::Listener::Bind(this, &GameUIManager::CoinChangeEvent));
    // The prompt starts hidden; GameOverEvent is what opens it.
    if (RateScreen* rate = rateScreen.Get()) rate->Owner().SetActive(false);
    // Level 5 is the last one without these two buttons; from level 6 they stay as authored.
    if (CurrentLevel() <= 5) {
        if (engine::ui::Button* b = homeBtn.Get()) b->Owner().SetActive(false);
        if (engine::ui::Button* b = replayBtn.Get()) b->Owner().SetActive(false);
    }
}

void GameUIManager::ShowDebugLog() {
    if (services::DebugLogPanel::instance) services::DebugLogPanel::instance->Show();
}

// Keeps the outcome in `win` and opens just the matching screen; an unset screen is skipped.
void GameUIManager::ShowResult(bool won) {
    win = won;
    engine::ui::RectTransform* screen = won ? winScreen.Get() : loseScreen.Get();
    if (screen) screen->Owner().SetActive(true);
}

// The event carries the outcome as a bool; a parameter that holds none counts as a loss. The
// result is shown at once unless this is the prompt's level and the prompt hasn't been used yet,
// in which case it waits for the prompt's action.
void GameUIManager::GameOverEvent(engine::Behaviour*, const services::EventParam& param) {
    const bool* outcome = services::Unbox<bool>(param);
    const bool won = outcome && *outcome;
    engine::PreferenceStore& prefs = GetWorld().Prefs();
    if (CurrentLevel() != progress::Config::LevelToShowIRate || prefs.GetInt(kRateScreenKey, 0) != 0) {
        ShowResult(won);
        return;
    }
    // Stored before the prompt opens, so later ends of this level go straight to the result.
    prefs.SetInt(kRateScreenKey, 1);
    RateScreen* rate = rateScreen.Get();
    if (!rate) {
        ShowResult(won);
        return;
    }
    rate->Owner().SetActive(true);
    // The action runs later, so it holds a Ref that turns up empty if the HUD is gone, and its own
    // copy of the outcome, as the event's parameter is only borrowed for this call.
    engine::Ref<GameUIManager> self(this);
    rate->action = [self, won] {
        if (GameUIManager* hud = self.Get()) hud->ShowResult(won);
    };
}

void GameUIManager::CoinChangeEvent(engine::Behaviour*, const services::EventParam&) {
    if (engine::ui::Text* t = coinTxt.Get()) t->SetText(progress::MoneyHelper::GetMoneyFormat());
}

// Without an ads manager the tap does nothing. The skip itself happens in the reward callback, not
// here.
void GameUIManager::SkipClicked() {
    monetisation::AdsManager* ads = monetisation::AdsManager::instance;
    if (!ads) return;
    engine::Ref<GameUIManager> self(this);
    ads->ShowRewardedAd(
        [self] {
            // The scene may have changed by the time the reward arrives; with no HUD left, neither
            // the stored level nor the scene is touched.
            GameUIManager* hud = self.Get();
            if (!hud) return;
            // The level is stored before the reload, so the scene being loaded can already find
            // the new number.
            AdvanceStoredLevel(hud->GetWorld());
            ReloadGameScene(hud->GetWorld());
        },
        "Skip");
}

// The ads and audio managers outlive the scene, so the banner and music would carry on into the
// menu unless stopped here. The pool is emptied before the load, as in ReloadGameScene.
void GameUIManager::HomeClicked() {
    if (monetisation::AdsManager::instance) monetisation::AdsManager::instance->HideBanner();
    if (services::AudioManager::instance) services::AudioManager::instance->StopMusic();
    if (services::ObjectPool* pool = services::ObjectPool::Instance()) pool->ReleaseAll();
    GetWorld().LoadScene(progress::StringDefine::MenuScene);
}

// Stores no progress, unlike a skip; it only reloads the scene.
void GameUIManager::ReplayClicked() { ReloadGameScene(GetWorld()); }

void GameUIManager::ShopClicked() {}

}  // namespace screens
