// What the stand-ins show, so a player sees plainly what an outside service would do here and
// that it is a stand-in: a banner strip at the bottom, an interstitial card with a close button, a
// rewarded "video" with a countdown that pays only when it runs out (closing it early skips it), a
// purchase sheet "Buy NAME?" with Buy and Cancel (no money moves), and the rating card.
//
// Contract: made by the stand-in host on its own canvas ("StandInCanvas", drawn above every game
// canvas), kept across scene loads. Every frame it shows exactly what the stand-ins hold (an ad on
// screen, a pending purchase, a rating card) and nothing else; its buttons call the stand-ins'
// own controls (MobileAds::CloseAd, InAppPurchases::Answer, StoreReview::CloseCard). Objects are
// named for scripts: bannerAd, interstitialAd/closeAdBtn, rewardedAd/closeVideoBtn and
// videoCountdownTxt, purchaseSheet/buyBtn and cancelBtn, reviewCard/closeReviewBtn.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class World;
}
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace sdk {

class StandInViews final : public engine::Behaviour {
public:
    static StandInViews* Build(engine::World& world);

    engine::Ref<engine::ui::RectTransform> bannerAd;
    engine::Ref<engine::ui::RectTransform> interstitialAd;
    engine::Ref<engine::ui::RectTransform> rewardedAd;
    engine::Ref<engine::ui::Text> videoCountdownTxt;
    engine::Ref<engine::ui::RectTransform> purchaseSheet;
    engine::Ref<engine::ui::Text> purchaseTxt;
    engine::Ref<engine::ui::RectTransform> reviewCard;

    // Brings the views in line with the stand-ins (every frame, and at once when built).
    void Sync();

protected:
    void OnUpdate() override { Sync(); }
};

}  // namespace sdk
