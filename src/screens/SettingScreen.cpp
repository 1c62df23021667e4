// The settings screen's own buttons.
#include "screens/SettingScreen.h"

#include "screens/ScreenTransition.h"
#include "sdk/StoreReview.h"

namespace screens {

// Each reference is checked on its own, so a layout lacking one button still gets the others
// bound.
void SettingScreen::OnStart() {
    if (engine::ui::Button* b = languageBtn.Get()) b->AddListener([this] { LanguageClicked(); });
    if (engine::ui::Button* b = rateUsBtn.Get()) b->AddListener([this] { RateUsClicked(); });
    if (engine::ui::Button* b = closeBtn.Get()) b->AddListener([this] { CloseClicked(); });
}

void SettingScreen::RateUsClicked() { sdk::StoreReview::RequestReview(); }

void SettingScreen::CloseClicked() {
    // With a ScreenTransition on the same object the deactivation waits for its way out; without
    // one the screen shuts at once.
    if (auto* t = Owner().GetBehaviour<ScreenTransition>()) t->Close();
    else Owner().SetActive(false);
}

}  // namespace screens
