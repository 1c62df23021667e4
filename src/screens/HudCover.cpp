// The HUD out of the way of a result screen.
#include "screens/HudCover.h"

#include "engine/scene/SceneObject.h"

namespace screens {

void HudCover::OnEnable() {
    if (engine::SceneObject* group = hud.Get()) group->SetActive(false);
}

void HudCover::OnDisable() {
    if (engine::SceneObject* group = hud.Get()) group->SetActive(true);
}

}  // namespace screens
