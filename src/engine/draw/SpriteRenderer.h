// Draws a sprite at its object's transform: the drawing model the platform's renderer reads (and
// never writes). Game code sets the fields; nothing here draws.
//
// Draw order: sorting layer (its index in SortingLayers()), then sortingOrder, then creation order
// of the renderers; later draws on top. A layer name not in the list draws with "Default" (or
// with the first layer when the list has no "Default").
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/data/Math.h"
#include "engine/draw/Sprite.h"

namespace engine {

class World;

class SpriteRenderer final : public Behaviour {
public:
    SpritePtr sprite;
    Color color = Color::White();
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool flipX = false;

    // Known sorting layers, back to front; process-wide, like the project's layer settings. Set
    // once at start-up (tests that change it put it back). Starts as {"Default"}.
    static void SetSortingLayers(std::vector<std::string> backToFront);
    static const std::vector<std::string>& SortingLayers();
    static int SortingLayerIndex(const std::string& name);

    // Renderers to draw this frame, back to front: enabled, on an active object, with a sprite and
    // not fully transparent. The pointers are valid until the end of the frame.
    static std::vector<const SpriteRenderer*> CollectVisible(World& world);
};

}  // namespace engine
