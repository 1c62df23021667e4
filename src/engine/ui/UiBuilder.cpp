// UiBuilder: the controls' usual assembly.
#include "engine/ui/UiBuilder.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

// Assembles ready-to-use controls from scene objects and behaviours. CreateRect makes the object
// and its RectTransform, CreateImage and CreateText add a graphic to that, and the button and
// toggle add their behaviour to an image's object. The functions return the behaviour the caller
// will go on to configure, and the object is reached through its owner.
RectTransform* UiBuilder::RectOf(SceneObject* object) {
    if (!object) return nullptr;
    if (auto* rt = object->GetBehaviour<RectTransform>()) return rt;
    return object->AddBehaviour<RectTransform>();
}

Canvas* UiBuilder::CreateCanvas(World& world, const std::string& name, int sortingOrder) {
    SceneObject* o = world.CreateObject(name);
    RectTransform* rt = o->AddBehaviour<RectTransform>();
    rt->Stretch();
    auto* canvas = o->AddBehaviour<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

RectTransform* UiBuilder::CreateRect(const std::string& name, SceneObject* parent, Vector2 size) {
    // The new object joins its parent's world, so unlike in RectOf the parent must not be null.
    SceneObject* o = parent->GetWorld().CreateObject(name, parent);
    RectTransform* rt = o->AddBehaviour<RectTransform>();
    rt->sizeDelta = size;
    return rt;
}

Image* UiBuilder::CreateImage(const std::string& name, SceneObject* parent, SpritePtr sprite, Vector2 size, Color color) {
    RectTransform* rt = CreateRect(name, parent, size);
    auto* image = rt->Owner().AddBehaviour<Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    return image;
}

Text* UiBuilder::CreateText(const std::string& name, SceneObject* parent, const std::string& text, float fontSize,
                            Vector2 size, Color color) {
    RectTransform* rt = CreateRect(name, parent, size);
    auto* t = rt->Owner().AddBehaviour<Text>();
    t->SetText(text);
    t->fontSize = fontSize;
    t->color = color;
    return t;
}

Button* UiBuilder::CreateButton(const std::string& name, SceneObject* parent, SpritePtr sprite, Vector2 size,
                                const std::string& label, float fontSize) {
    Image* image = CreateImage(name, parent, std::move(sprite), size);
    auto* button = image->Owner().AddBehaviour<Button>();
    // An empty label creates no text child at all.
    if (!label.empty()) {
        Text* t = CreateText("Text", image->OwnerPtr(), label, fontSize, size);
        // Ties the label to the button's rect with margins, so it follows when the button is
        // resized.
        RectOf(t->OwnerPtr())->Stretch(16, 8, 16, 8);
    }
    return button;
}

Toggle* UiBuilder::CreateToggle(const std::string& name, SceneObject* parent, SpritePtr onSprite, SpritePtr offSprite,
                                Vector2 size, bool isOn) {
    // The sprite is copied here, as both are moved into the toggle further down.
    Image* image = CreateImage(name, parent, isOn ? onSprite : offSprite, size);
    // The Image has to be there first: the toggle's OnCreate asks for its target graphic, and that
    // search is made only once.
    auto* toggle = image->Owner().AddBehaviour<Toggle>();
    toggle->onSprite = std::move(onSprite);
    toggle->offSprite = std::move(offSprite);
    // Comes after the sprites are set, because this call also redraws the look from them. Nobody
    // is notified of the starting value.
    toggle->SetIsOnWithoutNotify(isOn);
    return toggle;
}

ScrollRect* UiBuilder::CreateScrollView(const std::string& name, SceneObject* parent, Vector2 size, bool vertical) {
    RectTransform* rt = CreateRect(name, parent, size);
    // Mask and scroll behaviour share one object, so `viewport` can stay empty and the view's own
    // rect is used.
    rt->Owner().AddBehaviour<RectMask>();
    auto* scroll = rt->Owner().AddBehaviour<ScrollRect>();
    scroll->vertical = vertical;
    scroll->horizontal = !vertical;
    RectTransform* content = CreateRect("Content", rt->OwnerPtr(), size);
    if (vertical) {
        // The content spans the view's width and hangs from its top edge, so added height extends
        // downwards. It starts as tall as the view, and a longer list needs a larger sizeDelta.y.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, size.y};
    } else {
        // The sideways case spans the view's height and is fixed at the left edge, growing to the
        // right through sizeDelta.x.
        content->anchorMin = {0, 0};
        content->anchorMax = {0, 1};
        content->pivot = {0, 0.5f};
        content->sizeDelta = {size.x, 0};
    }
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    return scroll;
}

}  // namespace engine::ui
