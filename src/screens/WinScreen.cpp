// The win screen and its payout.
#include "screens/WinScreen.h"

#include <optional>
#include <string>

#include "engine/data/Log.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkeletonFigure.h"
#include "monetisation/AdsManager.h"
#include "monetisation/FireBaseManager.h"
#include "progress/Config.h"
#include "progress/HeroSkin.h"
#include "progress/MoneyHelper.h"
#include "progress/PlayerData.h"
#include "progress/StringDefine.h"
#include "screens/GameUIManager.h"
#include "services/AudioManager.h"
#include "services/EffectController.h"
#include "services/EventDispatcherExtension.h"
#include "services/ObjectPool.h"
#include "services/SkeletonHelper.h"

namespace screens {

using progress::MoneyHelper;

// Runs the win screen from its activation to the scene change. OnEnable calls Init at once, or
// hides the content and leaves Init to the ad callback; Init sets the reward and stores the next
// level. The back and continue buttons both start AddCoinIE, which pays coinReward out in steps
// and then runs the scene change handed to it. ViewAdClicked can multiply coinReward before that.
// The ad and payout callbacks hold an engine::Ref to the screen and test it before use.
bool ResultShowsInterstitial(int level) { return level == 3 || level >= 6; }
bool ResultInterstitialPaced(int level) { return level == 3; }

void DressHeroFigure(engine::ui::UiSkeletonFigure* figure, const char* animation) {
    if (!figure) return;
    std::optional<progress::HeroSkin> used;
    progress::PlayerData::GetHeroSkins(used);
    // With no worn skin in the player data, the configured default type dresses the figure.
    const progress::PlayerType type = used ? used->playerType : progress::Config::playerTypeDefault;
    // The skin and animation are set after this, so a figure that is not valid yet is initialised
    // first.
    if (!figure->Valid()) figure->Initialize(false);
    figure->SetSkin(services::SkeletonHelper::GetSkinNameByPlayerType(type));
    figure->loop = true;
    figure->SetAnimationName(animation);
}

void WinScreen::OnCreate() {
    if (engine::ui::Button* b = backBtn.Get()) b->AddListener([this] { BackClicked(); });
    if (engine::ui::Button* b = viewAdBtn.Get()) b->AddListener([this] { ViewAdClicked(); });
    if (engine::ui::Button* b = touchToContinue.Get()) b->AddListener([this] { TouchToContinueClicked(); });
    if (engine::ui::Button* b = shopBtn.Get()) b->AddListener([this] { ShopClicked(); });
    services::RegisterListener(this, services::EventID::CoinChange, services::Listener::Bind(this, &WinScreen::CoinChangeEvent));
    // Through level 5 only the continue button leads on; level 6 is the first to offer the way
    // back to the menu.
    if (CurrentLevel() <= 5)
        if (engine::ui::Button* b = backBtn.Get()) b->Owner().SetActive(false);
}

void WinScreen::OnEnable() {
    if (services::EffectController::instance) services::EffectController::instance->StopAllCors();
    if (engine::ui::RectTransform* cover = hiddenRect.Get()) cover->Owner().SetActive(false);
    const int level = CurrentLevel();
    // Without an ads manager nobody would call back, so Init has to run directly or the content
    // would never be filled in.
    if (!ResultShowsInterstitial(level) || !monetisation::AdsManager::instance) {
        Init();
        return;
    }
    if (engine::ui::RectTransform* content = parent.Get()) content->Owner().SetActive(false);
    engine::Ref<WinScreen> self(this);
    monetisation::AdsManager::instance->ShowInterAd(
        [self] {
            WinScreen* screen = self.Get();
            if (!screen) return;
            // Init fills in the texts before the content is activated, so no stale or empty labels
            // show.
            screen->Init();
            if (engine::ui::RectTransform* content = screen->parent.Get()) content->Owner().SetActive(true);
        },
        "GameWin", level, ResultInterstitialPaced(level));
}

// The win sound and animation start here rather than in OnEnable, so on interstitial levels they
// wait for the ad's callback.
void WinScreen::Init() {
    const int level = CurrentLevel();
    if (monetisation::FireBaseManager* analytics = monetisation::FireBaseManager::instance()) analytics->LogWin(level);
    DressHeroFigure(skeletonGraphic.Get(), "win");
    if (services::AudioManager* audio = services::AudioManager::instance) {
        audio->StopMusic();
        audio->PlaySound(services::AudioType::GameWin);
    }
    // Assigned, not added, so nothing is left over from an earlier activation. A CoinVsZeus of 30
    // gives 100 + 2 * 30 = 160, and the video offer then reads 160 * 5 = 800.
    coinReward = kBaseReward + 2 * progress::Config::CoinVsZeus;
    if (engine::ui::Text* t = coinTxt.Get()) t->SetText(MoneyHelper::GetMoneyFormat());
    if (engine::ui::Text* t = coinRewardTxt.Get()) t->SetText("+" + MoneyHelper::MoneyFormat(coinReward));
    if (engine::ui::Text* t = moreCoinRewardTxt.Get()) t->SetText(MoneyHelper::MoneyFormat(coinReward * kVideoFactor));
    // After the last shipped level the title says so; the next level on is one of the level
    // manager's endless repeats.
    if (engine::ui::Text* t = titleTxt.Get())
        t->SetText(level == 40 ? std::string("All 40 levels cleared!") : "Level " + std::to_string(level) + " complete!");
    // The next level is stored before any button is pressed, so progress does not depend on the
    // payout running to its end. A nonzero LevelSelect leaves the stored level as it is.
    if (progress::Config::LevelSelect == 0) GetWorld().Prefs().SetInt(progress::StringDefine::CurrentLevel, level + 1);
}

void WinScreen::ViewAdClicked() {
    monetisation::AdsManager* ads = monetisation::AdsManager::instance;
    if (!ads) return;
    engine::Ref<WinScreen> self(this);
    ads->ShowRewardedAd(
        [self] {
            WinScreen* screen = self.Get();
            if (!screen) return;
            // Changes the amount AddCoinIE will pay, not the balance: 160 becomes 800, and the
            // coins arrive with the payout.
            screen->coinReward *= kVideoFactor;
            if (engine::ui::Button* b = screen->viewAdBtn.Get()) {
                // Once the reward is granted, the disabled button keeps another tap from
                // multiplying it again.
                b->SetInteractable(false);
                if (auto* image = b->Owner().GetBehaviour<engine::ui::Image>()) {
                    if (screen->graySp) image->SetSprite(screen->graySp);
                    image->color = {0.62f, 0.62f, 0.62f, 1};
                }
            }
            if (engine::ui::Text* t = screen->coinRewardTxt.Get()) t->SetText(MoneyHelper::MoneyFormat(screen->coinReward));
        },
        "WinMoreCoin");
}

void WinScreen::BackClicked() {
    engine::Log::Info("BackClicked");
    engine::Ref<WinScreen> self(this);
    // The scene change travels as the payout's last action, so the menu loads only after the
    // remaining coins are added.
    StartRoutine(AddCoinIE([self] {
        WinScreen* screen = self.Get();
        if (!screen) return;
        if (monetisation::AdsManager::instance) monetisation::AdsManager::instance->HideBanner();
        if (services::ObjectPool* pool = services::ObjectPool::Instance()) pool->ReleaseAll();
        screen->GetWorld().LoadScene(progress::StringDefine::MenuScene);
    }));
}

// Shares the payout with BackClicked but ends by reloading the game scene, for which Init has
// already stored the next level.
void WinScreen::TouchToContinueClicked() {
    engine::Ref<WinScreen> self(this);
    StartRoutine(AddCoinIE([self] {
        if (WinScreen* screen = self.Get()) ReloadGameScene(screen->GetWorld());
    }));
}

void WinScreen::ShopClicked() {}

// Reads the balance afresh instead of taking an amount from the event, so the label is right
// however many changes came before.
void WinScreen::CoinChangeEvent(engine::Behaviour*, const services::EventParam&) {
    if (engine::ui::Text* t = coinTxt.Get()) t->SetText(MoneyHelper::GetMoneyFormat());
}

// The action is taken by value because it must live in the coroutine across the waits, long after
// the click handler has returned.
engine::Routine WinScreen::AddCoinIE(std::function<void()> action) {
    payingOut_ = true;
    if (engine::ui::RectTransform* cover = hiddenRect.Get()) cover->Owner().SetActive(true);
    // Fixed once, before coinReward starts to shrink. For 160 the step is 16: nine passes leave
    // 16, which is no longer more than the step, so the other branch pays it. For 105 the step is
    // 10: ten passes leave 5, so the remainder lost in the integer division is still paid.
    const int step = coinReward / 10;
    for (;;) {
        engine::Log::Info("AddCoinIE");
        if (step < coinReward) {
            // What leaves coinReward is exactly what AddMoney receives, so the unpaid rest and the
            // paid coins together stay equal to the reward.
            coinReward -= step;
            if (engine::ui::Text* t = coinRewardTxt.Get()) t->SetText("+" + MoneyHelper::MoneyFormat(coinReward));
            MoneyHelper::AddMoney(step);
            co_await engine::WaitSeconds(0.1f);
        } else {
            if (engine::ui::Text* t = coinRewardTxt.Get()) t->SetText("0");
            MoneyHelper::AddMoney(coinReward);
            coinReward = 0;
            // Holds the final zero on screen briefly. A reward of 160 takes nine waits of 0.1 and
            // this one, about 1.2 seconds.
            co_await engine::WaitSeconds(0.3f);
            break;
        }
    }
    engine::Log::Info("AddCoinIE end");
    // Runs last because it may replace the scene; no member of the screen is touched after it.
    if (action) action();
}

}  // namespace screens
