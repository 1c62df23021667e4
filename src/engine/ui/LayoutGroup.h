// Places the active children of its element, in child order (pooled items joined with SetParent
// and released back to the pool simply come and go). The group owns its children's anchors,
// position and (where the group says) size; it sets them in every layout pass, before the
// children themselves are laid out. With `fitContent` the element's own height (vertical group,
// grid) follows its children, as a scroll view's content needs.
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Behaviour {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperCenter;
    bool fitContent = false;

    // The height the children need inside the padding (for fitContent), given the group's width.
    virtual float PreferredHeight(const std::vector<RectTransform*>& children, float width) const = 0;
    // Writes each child's anchors, anchored position and size for a group rect of `size`.
    virtual void Arrange(const std::vector<RectTransform*>& children, Vector2 size) const = 0;

protected:
    // Puts a child's rect at (x, y from the top-left, y down) with `size`, keeping its pivot.
    static void SetChildRect(RectTransform& child, Vector2 topLeft, Vector2 size);
};

}  // namespace engine::ui
