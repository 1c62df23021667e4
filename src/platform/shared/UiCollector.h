// Turns the engine's UI draw list into triangle runs in window pixels, drawn after the world with
// GlesRenderer::DrawOverlay (the window and the browser alike).
//
// Contract: the platform loop calls Collect once per frame after the world's runs are collected,
// on the thread that steps the world (it lays the UI out). Sprites are painted by name at a
// density rounded up to a step, so a window resized a little reuses its pictures; letters become
// glyph runs at whole pixel sizes with their cells on whole pixels, so text stays crisp at any
// window scale; scroll views become scissor boxes.
#pragma once

#include "engine/ui/UiDrawList.h"
#include "platform/shared/DrawList.h"

namespace engine {
class World;
}

namespace platform {

class UiCollector {
public:
    // Replaces what `out` held.
    void Collect(engine::World& world, DrawList& out);
    // The density a picture is painted at for a wanted one (rounded up to a step, at least one).
    static float PaintDensity(float wanted);

private:
    engine::ui::UiDrawList ui_;
};

}  // namespace platform
