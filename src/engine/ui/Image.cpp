// Image: native size from the sprite.
#include "engine/ui/Image.h"

#include <cmath>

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

bool Image::Repeats() const {
    return type == Type::Simple && (!(textureTiling == Vector2{1, 1}) || !(textureOffset == Vector2{0, 0}));
}

UiRect Image::RepeatedUv() const {
    const auto wrap = [](float f) {
        const double w = static_cast<double>(f) - std::floor(static_cast<double>(f));
        return w >= 1.0 ? 0.0f : static_cast<float>(w);
    };
    // As a material does: the rect's bottom-left corner samples the tile at the offset (counted
    // up from the tile's bottom), so a growing offset moves the pattern left and down.
    const float u = wrap(textureOffset.x);
    const float v = wrap(1 - textureTiling.y - textureOffset.y);
    return {u, v, u + textureTiling.x, v + textureTiling.y};
}

}  // namespace engine::ui
