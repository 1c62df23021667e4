// What the desktop window draws for the game that no renderer in the world holds: the current
// theme's two backdrop layers behind the board (still: they sit at the camera, so the renderer
// composes them once), or, during the boss battle, the arena's backdrop to the window's sides, and
// every actor's power badge.
//
// Contract: the desktop loop calls Collect once per frame after the world has stepped; it only
// reads the scene. A badge is drawn while its text object (an actor's PointText) is active and
// its text is not empty, as a pill above the actor in the actor's colour: blue for the hero, red
// for enemies, pink for the princess, amber for helpful items, deep violet for harmful ones.
#pragma once

#include "engine/data/Math.h"
#include "platform/shared/SceneCollector.h"

namespace engine {
class SpriteRenderer;
class World;
}

namespace desktop {

class GameOverlay {
public:
    static constexpr float kBadgeTextHeight = 0.26f;  // world units: 28 px at 540x960
    static constexpr int kMaxBackdropCopies = 4;      // each side: enough for a window 9 backdrops wide
    // The arena's copies are painted at the density of the scene's own arena sprite, so the seam
    // between them and it does not show.
    static constexpr float kArenaCopyDetail = 1;

    static platform::SceneExtras Collect(engine::World& world, const platform::DrawView& view);

    // The boss arena's backdrop while the battle shows the arena instead of the board; else null.
    static const engine::SpriteRenderer* ShownArena(engine::World& world);

    // The pill colour for the actor that owns a badge. Items that help (food, sword, key) and
    // items that hurt (spikes, trap) carry the same kind of number, so their pills must differ
    // by lightness, not hue alone: amber with a dark rim against deep violet with a yellow rim.
    enum class BadgeKind { Hero, Enemy, Princess, Item, HarmfulItem };
    static engine::Color BadgeFill(BadgeKind kind);
    static engine::Color BadgeRim(BadgeKind kind);
};

}  // namespace desktop
