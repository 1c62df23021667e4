// The settings screen: the sound and music switches (SwitchToggle, authored in its layout), the
// rate button and the language button.
//
// The rate button asks the store for its rating request (the stand-in's card). The language
// button does nothing: the game speaks one language, so it is shown as a plain, greyed label
// ("English") rather than a control that seems to fail. Both are bound before the first frame.
// Closed by its own close button through its ScreenTransition. Main thread only.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"

namespace screens {

class SettingScreen final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> languageBtn;
    engine::Ref<engine::ui::Button> rateUsBtn;
    engine::Ref<engine::ui::Button> closeBtn;  // authored closing control

    void LanguageClicked() {}
    void RateUsClicked();
    void CloseClicked();

protected:
    void OnStart() override;
};

}  // namespace screens
