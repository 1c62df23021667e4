// What an element shows: the base of Image and Text. Colour multiplies the picture; alpha 0
// hides it from the eye and from the pointer alike.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

class Selectable;

class Graphic : public Behaviour {
public:
    Color color = Color::White();

    void SetAlpha(float a) { color.a = a; }
    // Drawn and hittable: enabled, and not fully transparent.
    bool Visible() const { return Enabled() && color.a > 0; }
    // The colour drawn now: `color` tinted by the button or toggle whose look this is.
    Color DrawColor() const;

private:
    friend class Selectable;
    Ref<Selectable> tintedBy_;
};

}  // namespace engine::ui
