// The sound and music switches of the settings screen: a toggle whose handle slides between two
// authored places, with its own track and handle pictures for on and off, stored as 1 or 0 under
// the "Sound" or "Music" preference.
//
// Authoring: the toggle on the same object; the handle (uiHandleRectTransfrom) a child of the
// track image; the handle's authored anchored position is the off place, and on is its mirror
// (−x, −y). The four sprites are editor-set. The state is read from the store on every
// activation and written on every change; the music switch also starts or stops the menu music,
// and the sound switch silences every sound effect at once when turned off. Main thread only.
#pragma once

#include <map>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "screens/SwitchToggleType.h"

namespace screens {

class SwitchToggle final : public engine::Behaviour {
public:
    static const std::map<SwitchToggleType, std::string>& switchToggleTypeString();

    SwitchToggleType switchToggleType = SwitchToggleType::None;
    engine::Ref<engine::ui::RectTransform> uiHandleRectTransfrom;
    engine::SpritePtr backgroundOnImage, backgroundOffImage, handleImageOn, handleImageOff;

    // Found when the switch is created.
    engine::Ref<engine::ui::Image> backgroundImage;
    engine::Ref<engine::ui::Image> handleRectImg;
    engine::Ref<engine::ui::Toggle> toggle;
    engine::Vector2 handlePosition{0, 0};

    void OnSwitch(bool on);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    std::string Key() const;
    void PlaceHandle(bool on);
    void ShowSprites(bool on);
};

}  // namespace screens
