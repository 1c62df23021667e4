// Image: native size from the sprite.
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

Vector2 Image::NativeSize() const {
    if (!sprite) return {0, 0};
    return sprite->Size() * kUnitsPerWorldUnit;
}

void Image::SetNativeSize() {
    if (!sprite) return;
    if (auto* rt = Owner().GetBehaviour<RectTransform>()) rt->sizeDelta = NativeSize();
}

}  // namespace engine::ui
