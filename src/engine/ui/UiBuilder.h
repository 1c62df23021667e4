// Shortcuts for building screens in code: each makes a scene object with a RectTransform and the
// parts a control needs, under `parent` (a canvas object or any UI object), placed at the parent's
// centre with `size` until the caller anchors it. Names matter: scripts tap controls by them.
#pragma once

#include <string>

#include "engine/draw/Sprite.h"
#include "engine/ui/UiRect.h"

namespace engine {
class SceneObject;
class World;
}

namespace engine::ui {

class Button;
class Canvas;
class Image;
class ScrollRect;
class Text;
class Toggle;
class RectTransform;

class UiBuilder {
public:
    UiBuilder() = delete;

    // A root object with a Canvas stretched over the window's safe area.
    static Canvas* CreateCanvas(World& world, const std::string& name, int sortingOrder = 0);
    static RectTransform* CreateRect(const std::string& name, SceneObject* parent, Vector2 size = {100, 100});
    static Image* CreateImage(const std::string& name, SceneObject* parent, SpritePtr sprite, Vector2 size,
                              Color color = Color::White());
    static Text* CreateText(const std::string& name, SceneObject* parent, const std::string& text, float fontSize,
                            Vector2 size, Color color = Color::White());
    // A button with an image (the sprite, or a flat colour without one) and, when `label` is not
    // empty, a child Text named "Text" filling it.
    static Button* CreateButton(const std::string& name, SceneObject* parent, SpritePtr sprite, Vector2 size,
                                const std::string& label = {}, float fontSize = 56);
    static Toggle* CreateToggle(const std::string& name, SceneObject* parent, SpritePtr onSprite, SpritePtr offSprite,
                                Vector2 size, bool isOn = true);
    // A scroll view: the object (ScrollRect, a RectMask, an optional background image) with a
    // child "Content" anchored to its top, full width, whose height follows what it holds when a
    // layout group with fitContent is added to it. Returns the ScrollRect; content is its field.
    static ScrollRect* CreateScrollView(const std::string& name, SceneObject* parent, Vector2 size, bool vertical = true);

    static RectTransform* RectOf(SceneObject* object);
};

}  // namespace engine::ui
