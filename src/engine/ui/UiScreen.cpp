// UiScreen: shown and hidden notices.
#include "engine/ui/UiScreen.h"

#include "engine/scene/World.h"

namespace engine::ui {

void UiScreen::Post(bool shown) {
    shown_ = shown;
    HappeningLog& log = GetWorld().Happenings();
    // The flag is already set above, so Shown() and ShownScreens stay correct even when the log
    // wants no happenings; only building and posting the fields is skipped here.
    if (!log.Wanted()) return;
    JsonValue fields = JsonValue::MakeObject();
    fields.Set("name", JsonValue::MakeString(Name()));
    fields.Set("shown", JsonValue::MakeBool(shown));
    log.Post("screen", fields);
}

std::vector<std::string> UiScreen::ShownScreens(World& world) {
    std::vector<std::string> names;
    for (UiScreen* s : world.FindObjectsOfType<UiScreen>())
        if (s->shown_) names.push_back(s->Name());
    return names;
}

}  // namespace engine::ui
