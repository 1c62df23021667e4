// Selectable: the interactable flag and the state look.
#include "engine/ui/Selectable.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine::ui {

// Keeps the interactable and pressed flags and derives the tint from them, with disabled winning
// over pressed, and finds the target graphic on first request.
void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
}

Graphic* Selectable::TargetGraphic() const {
    // The search runs once even if it finds no Image, so one added later needs SetTargetGraphic.
    if (!targetLooked_) {
        targetLooked_ = true;
        if (!target_) {
            if (auto* image = Owner().GetBehaviour<Image>()) {
                target_ = image;
                image->tintedBy_ = const_cast<Selectable*>(this);
            }
        }
    }
    return target_.Get();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    target_ = g;
    targetLooked_ = true;
    if (g) g->tintedBy_ = this;
}

Color Selectable::CurrentTint() const {
    if (!interactable_) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

}  // namespace engine::ui
