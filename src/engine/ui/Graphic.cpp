// Graphic: its colour under the look of the control it belongs to.
#include "engine/ui/Graphic.h"

#include "engine/ui/Selectable.h"

namespace engine::ui {

Color Graphic::DrawColor() const {
    const Selectable* s = tintedBy_.Get();
    if (!s || s->TargetGraphic() != this) return color;
    const Color t = s->CurrentTint();
    return {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a};
}

}  // namespace engine::ui
