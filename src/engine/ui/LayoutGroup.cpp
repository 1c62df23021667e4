// LayoutGroup: how a group writes a child's place.
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void LayoutGroup::SetChildRect(RectTransform& child, Vector2 topLeft, Vector2 size) {
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta = size;
    child.SetAnchoredPosition({topLeft.x + size.x * child.pivot.x, -(topLeft.y + size.y * (1 - child.pivot.y))});
}

}  // namespace engine::ui
