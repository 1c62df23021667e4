// The lose screen.
#include "screens/LooseScreen.h"

#include <string>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkeletonFigure.h"
#include "monetisation/AdsManager.h"
#include "monetisation/FireBaseManager.h"
#include "progress/MoneyHelper.h"
#include "progress/StringDefine.h"
#include "screens/GameUIManager.h"
#include "screens/WinScreen.h"
#include "services/AudioManager.h"
#include "services/EffectController.h"
#include "services/ObjectPool.h"

namespace screens {

// Shows a lost level and carries out the player's choice. OnCreate binds the buttons and settles
// whether the back button is hidden; each activation then dresses the hero and runs Init, either
// at once or from the ad's callback. Init logs the loss, so it must run once per showing. Replay
// and skip reload the game scene, while back loads the menu.
void LooseScreen::OnCreate() {
    if (engine::ui::Button* b = backBtn.Get()) b->AddListener([this] { BackClicked(); });
    if (engine::ui::Button* b = viewAdBtn.Get()) b->AddListener([this] { ViewAdClicked(); });
    if (engine::ui::Button* b = touchToReplay.Get()) b->AddListener([this] { ReplayClicked(); });
    if (engine::ui::Button* b = shopBtn.Get()) b->AddListener([this] { ShopClicked(); });
    if (CurrentLevel() <= 5)
        if (engine::ui::Button* b = backBtn.Get()) b->Owner().SetActive(false);
}

void LooseScreen::OnEnable() {
    if (services::EffectController::instance) services::EffectController::instance->StopAllCors();
    DressHeroFigure(skeletonGraphic.Get(), "lose");
    const int level = CurrentLevel();
    // With no ad due, or no ads manager to call back, Init has to run here, or the loss would go
    // unreported and the texts unfilled.
    if (!ResultShowsInterstitial(level) || !monetisation::AdsManager::instance) {
        Init();
        return;
    }
    if (engine::ui::RectTransform* content = parent.Get()) content->Owner().SetActive(false);
    // The ad may end after this screen is gone, so the callback holds a Ref and checks it instead
    // of using `this`. Init runs before the content is shown again, so the texts are filled by the
    // time it appears.
    engine::Ref<LooseScreen> self(this);
    monetisation::AdsManager::instance->ShowInterAd(
        [self] {
            LooseScreen* screen = self.Get();
            if (!screen) return;
            screen->Init();
            if (engine::ui::RectTransform* content = screen->parent.Get()) content->Owner().SetActive(true);
        },
        "GameLoose", level, ResultInterstitialPaced(level));
}

void LooseScreen::Init() {
    const int level = CurrentLevel();
    if (monetisation::FireBaseManager* analytics = monetisation::FireBaseManager::instance()) analytics->LogLoose(level);
    if (services::AudioManager* audio = services::AudioManager::instance) {
        audio->StopMusic();
        audio->PlaySound(services::AudioType::GameLoose);
    }
    if (engine::ui::Text* t = coinTxt.Get()) t->SetText(progress::MoneyHelper::GetMoneyFormat());
    if (engine::ui::Text* t = titleTxt.Get()) t->SetText("Level " + std::to_string(level) + " failed");
}

// Does nothing without an ads manager. The level advances only inside the callback, and before the
// reload, so that the reload starts with the new level already stored.
void LooseScreen::ViewAdClicked() {
    monetisation::AdsManager* ads = monetisation::AdsManager::instance;
    if (!ads) return;
    engine::Ref<LooseScreen> self(this);
    ads->ShowRewardedAd(
        [self] {
            LooseScreen* screen = self.Get();
            if (!screen) return;
            AdvanceStoredLevel(screen->GetWorld());
            ReloadGameScene(screen->GetWorld());
        },
        "Skip");
}

// Pooled objects are handed back before the scene load is requested, while the scene that uses
// them is still there.
void LooseScreen::BackClicked() {
    if (monetisation::AdsManager::instance) monetisation::AdsManager::instance->HideBanner();
    if (services::ObjectPool* pool = services::ObjectPool::Instance()) pool->ReleaseAll();
    GetWorld().LoadScene(progress::StringDefine::MenuScene);
}

void LooseScreen::ReplayClicked() { ReloadGameScene(GetWorld()); }

void LooseScreen::ShopClicked() {}

}  // namespace screens
