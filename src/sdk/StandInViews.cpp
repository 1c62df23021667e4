// The stand-ins' own screens.
#include "sdk/StandInViews.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/UiPictures.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalBlocker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiScreen.h"
#include "sdk/InAppPurchases.h"
#include "sdk/MobileAds.h"
#include "sdk/StoreReview.h"

namespace sdk {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::UiBuilder;

const Color kInk{0.22f, 0.17f, 0.14f, 1};
const Color kNote{0.45f, 0.38f, 0.32f, 1};

// One of the screens' painted pictures (the card, a button) at its native size, and its border.
const art::UiPictures::Picture& Picture(const std::string& name) {
    // Static because a reference to it is returned and must outlive the call.
    static const art::UiPictures::Picture none{};
    const art::UiPictures::Picture* p = art::UiPictures::Find(name);
    return p ? *p : none;
}
engine::SpritePtr SpriteOf(const std::string& name) {
    // Converts the picture's native size to world units by dividing by the Image's units per world
    // unit.
    return engine::Sprite::Create(name, Picture(name).nativeSize * (1.0f / engine::ui::Image::kUnitsPerWorldUnit));
}

// Builds a dimmed layer over the whole screen whose ModalBlocker keeps input from what lies behind
// it. It is returned inactive, and Sync decides when it shows.
RectTransform* Modal(const std::string& name, SceneObject* canvas) {
    engine::ui::Image* dim = UiBuilder::CreateImage(name, canvas, nullptr, {1080, 1920}, {0.03f, 0.03f, 0.06f, 0.78f});
    RectTransform* rt = UiBuilder::RectOf(dim->OwnerPtr());
    rt->fillScreen = true;
    // Stretching replaces the 1080 by 1920 passed above, so the dimming follows the real screen.
    rt->Stretch();
    dim->Owner().AddBehaviour<engine::ui::ModalBlocker>();
    dim->Owner().SetActive(false);  // shown only while its stand-in holds something
    dim->Owner().AddBehaviour<engine::ui::UiScreen>();
    return rt;
}

// The picture is sliced by its border, so one panel serves cards of different sizes without
// distorting its edges. The returned object is the parent for the card's labels and buttons, whose
// positions are offsets from its middle.
SceneObject* Card(SceneObject* parent, Vector2 size) {
    engine::ui::Image* card = UiBuilder::CreateImage("card", parent, SpriteOf("ui/panel"), size);
    card->SetSliced(Picture("ui/panel").border);
    return card->OwnerPtr();
}

engine::ui::Text* Label(const std::string& name, SceneObject* parent, const std::string& text, float y, float size,
                        Color color = kInk, float width = 820) {
    engine::ui::Text* t = UiBuilder::CreateText(name, parent, text, size, {width, size * 2.6f}, color);
    // The box is 2.6 times as high as the text size, so size 60 gets 156. Place repeats the size
    // because it sets position and size together.
    UiBuilder::RectOf(t->OwnerPtr())->Place({0.5f, 0.5f}, {0, y}, {width, size * 2.6f});
    return t;
}

// fill is spliced into the picture names: "green" gives "ui/button_green_medium" and, while
// pressed, "ui/button_green_medium_pressed". A new colour needs both pictures.
engine::ui::Button* Action(const std::string& name, SceneObject* parent, const std::string& text, const char* fill, Vector2 at,
                           Vector2 size) {
    // The game's painted button of that colour.
    const std::string sprite = std::string("ui/button_") + fill + "_medium";
    engine::ui::Button* b = UiBuilder::CreateButton(name, parent, SpriteOf(sprite), size, text, 52);
    b->pressedSprite = SpriteOf(sprite + "_pressed");
    UiBuilder::RectOf(b->OwnerPtr())->Place({0.5f, 0.5f}, at, size);
    // Corners shrink on a button lower than the picture's borders, so they never overlap.
    const engine::ui::Border border = Picture(sprite).border;
    // The scale is the button's height over the two borders' sum, capped at 1. Were the borders to
    // add up to 160, a button 130 high would get 130 / 160 = 0.8125, and one 160 or higher would
    // keep full-size corners.
    if (auto* image = b->Owner().GetBehaviour<engine::ui::Image>())
        image->SetSliced(border, std::min(1.0f, size.y / (border.bottom + border.top)));
    // The caption is found by its child name, "Text"; without such a child the button simply gets
    // no outline.
    if (SceneObject* label = b->Owner().FindChild("Text"))
        if (auto* t = label->GetBehaviour<engine::ui::Text>()) {
            t->outlineColor = {0, 0, 0, 0.45f};
            t->outlineWidth = 3;
        }
    return b;
}

// These words become part of a picture name in Action, so each must be a colour that has a painted
// button.
const char* const kGo = "green";
const char* const kNeutral = "blue";
const char* const kClose = "red";

}  // namespace

StandInViews* StandInViews::Build(engine::World& world) {
    engine::ui::Canvas* canvas = UiBuilder::CreateCanvas(world, "StandInCanvas", 100);
    SceneObject* root = canvas->OwnerPtr();
    // The canvas is an object of its own, apart from the host, so it has to be kept across scene
    // loads separately.
    root->DontDestroyOnLoad();
    auto* views = root->AddBehaviour<StandInViews>();

    // Banner: a strip across the bottom of the window, below everything a finger needs.
    engine::ui::Image* banner = UiBuilder::CreateImage("bannerAd", root, nullptr, {1080, 150}, {0.12f, 0.12f, 0.16f, 0.92f});
    RectTransform* bannerRt = UiBuilder::RectOf(banner->OwnerPtr());
    // The anchors span the bottom edge from left to right, so the 0 width in sizeDelta means
    // exactly the parent's width; the pivot at the bottom makes the 150 units grow upwards.
    bannerRt->anchorMin = {0, 0};
    bannerRt->anchorMax = {1, 0};
    bannerRt->pivot = {0.5f, 0};
    bannerRt->sizeDelta = {0, 150};
    bannerRt->SetAnchoredPosition({0, 0});
    engine::ui::Text* bannerText = UiBuilder::CreateText("bannerTxt", banner->OwnerPtr(), "Advertisement \xE2\x80\x94 stand-in banner",
                                                         40, {1000, 120}, {0.85f, 0.85f, 0.9f, 1});
    UiBuilder::RectOf(bannerText->OwnerPtr())->Stretch();
    banner->Owner().SetActive(false);
    banner->Owner().AddBehaviour<engine::ui::UiScreen>();
    views->bannerAd = bannerRt;

    // Interstitial: a full card that stays until closed.
    RectTransform* inter = Modal("interstitialAd", root);
    SceneObject* interCard = Card(inter->OwnerPtr(), {880, 1000});
    Label("interTitle", interCard, "Advertisement \xE2\x80\x94 stand-in", 300, 64);
    Label("interBody", interCard, "A full-screen ad would play here between levels. Close it to go on.", 60, 48, kNote);
    engine::ui::Button* closeAd = Action("closeAdBtn", interCard, "Close", kClose, {0, -330}, {360, 130});
    // Captures nothing, so the button holds no pointer that could go stale. For an interstitial
    // this sends the completed notice.
    closeAd->AddListener([] { MobileAds::CloseAd(); });
    views->interstitialAd = inter;

    // Rewarded video: a countdown; closing early skips it and pays nothing.
    RectTransform* video = Modal("rewardedAd", root);
    SceneObject* videoCard = Card(video->OwnerPtr(), {880, 1000});
    Label("videoTitle", videoCard, "Rewarded video \xE2\x80\x94 stand-in", 320, 60);
    // Left empty because Sync writes the text while a video is on screen, which is why this label
    // is kept and the fixed ones are not.
    views->videoCountdownTxt = Label("videoCountdownTxt", videoCard, "", 110, 72, {0.80f, 0.52f, 0.05f, 1});
    Label("videoBody", videoCard, "Watch to the end for the reward. Closing early gives nothing.", -90, 44, kNote);
    engine::ui::Button* closeVideo = Action("closeVideoBtn", videoCard, "Close", kClose, {0, -340}, {360, 130});
    // The same call as the interstitial's button; CloseAd looks at the time left to choose between
    // completed and skipped.
    closeVideo->AddListener([] { MobileAds::CloseAd(); });
    views->rewardedAd = video;

    // Purchase sheet: Buy or Cancel; the stand-in store takes no money.
    RectTransform* sheet = Modal("purchaseSheet", root);
    SceneObject* sheetCard = Card(sheet->OwnerPtr(), {880, 800});
    views->purchaseTxt = Label("purchaseTxt", sheetCard, "", 210, 64);
    Label("purchaseNote", sheetCard, "Stand-in store: no money is taken.", 50, 44, kNote);
    engine::ui::Button* buy = Action("buyBtn", sheetCard, "Buy", kGo, {170, -230}, {320, 140});
    // Both buttons only pass on the answer; the sheet goes away when Sync finds no purchase
    // pending.
    buy->AddListener([] { InAppPurchases::Answer(true); });
    engine::ui::Button* cancel = Action("cancelBtn", sheetCard, "Cancel", kNeutral, {-170, -230}, {320, 140});
    cancel->AddListener([] { InAppPurchases::Answer(false); });
    views->purchaseSheet = sheet;

    // The store's rating dialog.
    RectTransform* review = Modal("reviewCard", root);
    SceneObject* reviewBox = Card(review->OwnerPtr(), {820, 640});
    Label("reviewTitle", reviewBox, "Store rating \xE2\x80\x94 stand-in", 170, 58);
    Label("reviewBody", reviewBox, "The store's own rating dialog would open here.", 10, 44, kNote);
    engine::ui::Button* closeReview = Action("closeReviewBtn", reviewBox, "OK", kGo, {0, -190}, {300, 130});
    // Lowers the flag that Sync reads, so the card disappears at the next Sync.
    closeReview->AddListener([] { StoreReview::CloseCard(); });
    views->reviewCard = review;

    // Needs every view reference set above. The host is often first made by the ad that needs its
    // timer, with onScreen already set, so this call shows that ad at once instead of a frame
    // later.
    views->Sync();
    return views;
}

void StandInViews::Sync() {
    auto show = [](const engine::Ref<RectTransform>& view, bool on) {
        // Compares first, so SetActive runs only on a real change and not every frame; a view that
        // no longer exists is skipped.
        if (RectTransform* rt = view.Get(); rt && rt->Owner().ActiveSelf() != on) rt->Owner().SetActive(on);
    };
    show(bannerAd, MobileAds::IsBannerShown());
    show(interstitialAd, MobileAds::OnScreen() == AdOnScreen::Interstitial);
    const bool video = MobileAds::OnScreen() == AdOnScreen::Rewarded;
    show(rewardedAd, video);
    if (video)
        if (engine::ui::Text* t = videoCountdownTxt.Get()) {
            // Rounded up, so 4.2 s reads as 5 and 0.3 s as 1. Cutting off the fraction would
            // announce the reward during the last second, while closing would still skip it.
            const int left = static_cast<int>(std::ceil(MobileAds::VideoSecondsLeft()));
            t->SetText(left > 0 ? "Reward in " + std::to_string(left) + " s" : "Reward earned");
        }
    show(purchaseSheet, InAppPurchases::Pending());
    // The product's name is asked for only while a purchase is pending.
    if (InAppPurchases::Pending())
        if (engine::ui::Text* t = purchaseTxt.Get()) t->SetText("Buy " + InAppPurchases::PendingProduct() + "?");
    show(reviewCard, StoreReview::CardShown());
}

}  // namespace sdk
