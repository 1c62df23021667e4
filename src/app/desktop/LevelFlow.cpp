// Answering the unseen screens with their own buttons.
#include "app/desktop/LevelFlow.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace desktop {

// Presses the end screens' buttons by itself once such a screen has been up for delaySeconds.
// since_ holds the time of the first sighting, or -1 while none is found, and each call invokes at
// most one button.
void LevelFlow::OnUpdate() {
    engine::World& world = GetWorld();
    const bool ended = world.Ui().Find("winScreen") || world.Ui().Find("loseScreen") || world.Ui().Find("rateScreen");
    if (!ended) {
        since_ = -1;
        return;
    }
    const double now = world.Time().unscaledTime;
    if (since_ < 0) since_ = now;
    if (now - since_ < delaySeconds) return;
    // The order is the priority: the first button found that is interactable wins.
    for (const char* name : {"closeAdBtn", "closeReviewBtn", "rate4Btn", "touchToContinue", "touchToReplay"}) {
        engine::ui::RectTransform* rt = world.Ui().Find(name);
        engine::ui::Button* button = rt ? rt->Owner().GetBehaviour<engine::ui::Button>() : nullptr;
        if (!button || !button->Interactable()) continue;
        // With a delay of 2 at time 10, since_ becomes 8.5, so the wait is over at 10.5.
        since_ = now - delaySeconds + 0.5;  // the next answer, if any, half a second later
        button->Invoke();
        return;
    }
}

}  // namespace desktop
