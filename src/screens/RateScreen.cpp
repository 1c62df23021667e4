// The rate prompt's two answers.
#include "screens/RateScreen.h"

#include "engine/ui/Button.h"
#include "sdk/StoreReview.h"

namespace screens {

// Binds the two answers; either one closes the prompt before running the follow-up.
void RateScreen::OnStart() {
    if (engine::ui::Button* b = rate4Btn.Get()) b->AddListener([this] { Rate4(); });
    if (engine::ui::Button* b = rate5Btn.Get()) b->AddListener([this] { Rate5(); });
}

void RateScreen::Rate5() {
    Owner().SetActive(false);
    sdk::StoreReview::RequestReview();
    if (action) {
        // The local copy keeps the callback alive while it runs, even if it sets a new `action` or
        // destroys this screen.
        const std::function<void()> next = action;
        next();
    }
}

void RateScreen::Rate4() {
    Owner().SetActive(false);
    if (action) {
        const std::function<void()> next = action;
        next();
    }
}

}  // namespace screens
