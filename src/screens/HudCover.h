// Hides the HUD's own controls while a result screen is shown over the level: the screen's card
// would otherwise cut the home and replay buttons and the quest line in half, and the card shows
// the coin balance itself.
//
// Contract: put it on a result screen's root, with `hud` the group that holds the HUD's controls.
// Only the group is hidden, and shown again when the screen goes: which of the controls show
// (home and replay from level 6 on, skip) stays the HUD's own business.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace screens {

class HudCover final : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> hud;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace screens
