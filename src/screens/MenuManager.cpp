// The main menu's buttons, labels, preview and listeners.
#include "screens/MenuManager.h"

#include <optional>

#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "progress/Config.h"
#include "progress/MoneyHelper.h"
#include "progress/PlayerData.h"
#include "progress/StringDefine.h"
#include "screens/HeroSkinScreen.h"
#include "screens/LevelScreen.h"
#include "screens/LibraryScreen.h"
#include "screens/SettingScreen.h"
#include "sdk/InAppPurchases.h"
#include "sdk/MobileAds.h"
#include "services/AudioManager.h"
#include "services/EventDispatcherExtension.h"
#include "services/ObjectPool.h"
#include "services/SkeletonHelper.h"

namespace screens {

namespace {

// Fills the main menu from stored progress and turns taps and events into actions. Init refreshes
// skin, level, coins and music on every activation, while OnStart adds the button handlers and
// event listeners. After that each event updates just its own part: the coin text, the hero
// preview or the ad removal button. Settings, skins, library and level select open by activating
// their objects over the menu; Play leaves the scene.
void Activate(engine::Behaviour* screen) {
    if (screen) screen->Owner().SetActive(true);
}

}  // namespace

void MenuManager::Init() {
    std::optional<progress::HeroSkin> worn;
    // `worn` stays empty when there is no worn skin to report, and the preview then keeps what it
    // shows.
    progress::PlayerData::GetHeroSkins(worn);
    // Set on the figure as a fresh idle, so the skin holds even before the figure's first frame.
    if (worn)
        if (engine::ui::UiSkeletonFigure* g = skeletonGraphic.Get())
            services::SkeletonHelper::LoadSkeleton(g->skeletonData, g, "idle", true,
                                                   services::SkeletonHelper::GetSkinNameByPlayerType(worn->playerType));
    // Hides the button for players who already removed ads. Nothing in this class shows it again,
    // so its authored state must be visible.
    if (sdk::MobileAds::IsAdRemoved()) HideRemoveAd();
    // The fallback of 1 makes a profile with no stored level read "Level 1".
    if (engine::ui::Text* t = levelTxt.Get())
        t->SetText("Level " + std::to_string(GetWorld().Prefs().GetInt(progress::StringDefine::CurrentLevel, 1)));
    if (engine::ui::Text* t = coinTxt.Get()) t->SetText(progress::MoneyHelper::GetMoneyFormat());
    if (services::AudioManager* audio = services::AudioManager::instance) {
        audio->StopMusic();
        audio->PlayMusicMenu();
    }
}

void MenuManager::OnStart() {
    // Binds one button to one member function and skips a button that is not set. The handler is
    // copied into the lambda, which outlives this call, but `this` is captured raw, so the menu
    // must live as long as its buttons can be tapped.
    const auto bind = [this](const engine::Ref<engine::ui::Button>& button, void (MenuManager::*handler)()) {
        if (engine::ui::Button* b = button.Get()) b->AddListener([this, handler] { (this->*handler)(); });
    };
    bind(settingBtn, &MenuManager::SettingClicked);
    bind(dailyRewardBtn, &MenuManager::DailyRewardClicked);
    bind(facebookBtn, &MenuManager::LoginFacebookClicked);
    bind(shopBtn, &MenuManager::ShopClicked);
    bind(topBtn, &MenuManager::TopClicked);
    bind(removeAdBtn, &MenuManager::RemoveAdClicked);
    bind(playBtn, &MenuManager::PlayClicked);
    bind(castleBtn, &MenuManager::CastleClicked);
    bind(skinBtn, &MenuManager::SkinClicked);
    bind(questBtn, &MenuManager::QuestClicked);
    bind(libraryBtn, &MenuManager::LibraryClicked);
    // Registered here and not in Init, which runs on every activation and would add the same
    // listeners again each time.
    services::RegisterListener(this, services::EventID::CoinChange, services::Listener::Bind(this, &MenuManager::CoinChangeEvent));
    services::RegisterListener(this, services::EventID::HeroSkinAnimClicked,
                               services::Listener::Bind(this, &MenuManager::HeroSkinAnimClicked));
    services::RegisterListener(this, services::EventID::PurchaseSuccess,
                               services::Listener::Bind(this, &MenuManager::PurchaseSuccessEvent));
}

void MenuManager::SettingClicked() { Activate(settingScreen.Get()); }
void MenuManager::SkinClicked() { Activate(heroSkinScreen.Get()); }
void MenuManager::LibraryClicked() { Activate(libraryScreen.Get()); }
void MenuManager::MapClicked() { Activate(levelScreen.Get()); }

// This only starts the purchase. The button goes away when PurchaseSuccessEvent receives the same
// "RemoveAd" text, so the two must stay equal.
void MenuManager::RemoveAdClicked() { sdk::InAppPurchases::Purchase("RemoveAd"); }

void MenuManager::PlayClicked() {
    // Clears any level chosen earlier, so that the stored progression level is the one played.
    progress::Config::LevelSelect = 0;
    if (services::AudioManager::instance) services::AudioManager::instance->StopMusic();
    if (services::ObjectPool* pool = services::ObjectPool::Instance()) pool->ReleaseAll();
    GetWorld().LoadScene("Game");
}

// Reads the balance afresh and ignores the event's parameter, so the label does not depend on what
// the sender passes.
void MenuManager::CoinChangeEvent(engine::Behaviour*, const services::EventParam&) {
    if (engine::ui::Text* t = coinTxt.Get()) t->SetText(progress::MoneyHelper::GetMoneyFormat());
}

void MenuManager::HeroSkinAnimClicked(engine::Behaviour*, const services::EventParam& param) {
    const progress::PlayerType* type = services::Unbox<progress::PlayerType>(param);
    std::optional<progress::HeroSkin> worn;
    progress::PlayerData::GetHeroSkins(worn);
    // A parameter of another type gives a null `type`, so both checks come before the comparison.
    // A tap on a skin that is not the worn one leaves the preview unchanged.
    if (!type || !worn || *type != worn->playerType) return;
    engine::ui::UiSkeletonFigure* g = skeletonGraphic.Get();
    if (!g) return;
    services::SkeletonHelper::LoadSkeleton(g->skeletonData, g, "idle", true,
                                           services::SkeletonHelper::GetSkinNameByPlayerType(worn->playerType));
}

// Other products, and parameters that are not text, are ignored. Ads are switched off before the
// button is hidden.
void MenuManager::PurchaseSuccessEvent(engine::Behaviour*, const services::EventParam& param) {
    const std::string* product = services::Unbox<std::string>(param);
    if (!product || *product != "RemoveAd") return;
    sdk::MobileAds::RemoveAds();
    HideRemoveAd();
}

void MenuManager::HideRemoveAd() {
    if (engine::ui::Button* b = removeAdBtn.Get()) b->Owner().SetActive(false);
}

}  // namespace screens
