// The part Button and Toggle share: the interactable flag, and the look of a press and of the
// disabled state drawn on a target graphic (by default the Image on the same object).
//
// Presses reach a selectable only through UiSystem's routing: it is pressed while the pointer
// that went down on it stays over it, and it is clicked when that pointer comes up over it
// again. A selectable that is not interactable is never hit: a press on it falls through to
// what lies beneath, and it shows its disabled look.
#pragma once

#include "engine/draw/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

class Graphic;
class UiSystem;

class Selectable : public Behaviour {
public:
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.62f, 0.62f, 0.62f, 0.75f};
    // Optional sprites swapped onto the target image while pressed or disabled.
    SpritePtr pressedSprite;
    SpritePtr disabledSprite;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool IsPressed() const { return pressed_; }

    // The graphic that shows this control's state (the Image on this object unless set).
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    Color CurrentTint() const;

protected:
    // A completed click: pressed and released over this control.
    virtual void OnClick() = 0;
    void OnDisable() override { pressed_ = false; }

private:
    friend class UiSystem;
    void SetPressed(bool pressed) { pressed_ = pressed; }
    void Click() { OnClick(); }

    bool interactable_ = true;
    bool pressed_ = false;
    mutable Ref<Graphic> target_;
    mutable bool targetLooked_ = false;
};

}  // namespace engine::ui
