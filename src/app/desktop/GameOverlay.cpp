// Backdrops and power badges for the desktop renderer.
#include "app/desktop/GameOverlay.h"

#include "actors/EnemyController.h"
#include "actors/Entity.h"
#include "actors/PlayerController.h"
#include "actors/PointText.h"
#include "actors/Princess.h"
#include "boss/BattleZeus.h"
#include "core/ThemeController.h"
#include "engine/scene/SceneObject.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/scene/World.h"

namespace desktop {

namespace {

// The actor a badge text belongs to: the nearest Entity up the hierarchy.
const actors::Entity* OwnerOf(const engine::SceneObject& text) {
    for (const engine::SceneObject* o = &text; o; o = o->Parent())
        if (const auto* e = o->GetBehaviour<actors::Entity>()) return e;
    return nullptr;
}

GameOverlay::BadgeKind KindOf(const actors::Entity* e) {
    if (dynamic_cast<const actors::PlayerController*>(e)) return GameOverlay::BadgeKind::Hero;
    if (dynamic_cast<const actors::EnemyController*>(e)) return GameOverlay::BadgeKind::Enemy;
    if (dynamic_cast<const actors::Princess*>(e)) return GameOverlay::BadgeKind::Princess;
    if (e && (e->entityType == actors::EntityType::Spikes || e->entityType == actors::EntityType::Trap))
        return GameOverlay::BadgeKind::HarmfulItem;
    return GameOverlay::BadgeKind::Item;
}

}  // namespace

engine::Color GameOverlay::BadgeFill(BadgeKind kind) {
    switch (kind) {
        case BadgeKind::Hero: return {0.18f, 0.47f, 0.93f, 1};
        case BadgeKind::Enemy: return {0.86f, 0.2f, 0.22f, 1};
        case BadgeKind::Princess: return {0.93f, 0.4f, 0.68f, 1};
        case BadgeKind::Item: return {0.96f, 0.63f, 0.12f, 1};
        case BadgeKind::HarmfulItem: return {0.27f, 0.12f, 0.36f, 1};
    }
    return {0.96f, 0.63f, 0.12f, 1};
}

engine::Color GameOverlay::BadgeRim(BadgeKind kind) {
    // A harmful item's dark pill gets a hazard-yellow rim: light against dark reads the same in
    // greyscale and to red-green colour-blind eyes, where amber against red would not.
    if (kind == BadgeKind::HarmfulItem) return {1.0f, 0.84f, 0.22f, 1};
    return {0.1f, 0.08f, 0.12f, 1};
}

const engine::SpriteRenderer* GameOverlay::ShownArena(engine::World& world) {
    const boss::BattleZeus* staging = boss::BattleZeus::instance;
    if (!staging) staging = world.FindObjectOfType<boss::BattleZeus>();
    const engine::SceneObject* arena = staging ? staging->render.Get() : nullptr;
    if (!arena || !arena->ActiveInHierarchy()) return nullptr;
    const auto* backdrop = arena->GetBehaviour<engine::SpriteRenderer>();
    return backdrop && backdrop->sprite && backdrop->IsActiveAndEnabled() ? backdrop : nullptr;
}

platform::SceneExtras GameOverlay::Collect(engine::World& world, const platform::DrawView& view) {
    platform::SceneExtras extras;
    // A window wider than a backdrop gets mirrored copies beside it: a mirror always meets the
    // picture it mirrors without a seam.
    const float seenHalf = view.SeenSize().x * view.unitsPerPixel * 0.5f;
    auto copies = [&](const engine::SpritePtr& sprite, engine::Vector3 at, float detail, int layer, int order, bool still) {
        const float width = sprite->Size().x;
        for (int k = 1; width > 0 && (static_cast<float>(k) - 0.5f) * width < seenHalf && k <= kMaxBackdropCopies; ++k) {
            for (const float side : {-1.0f, 1.0f})
                extras.sprites.push_back({sprite, {at.x + side * static_cast<float>(k) * width, at.y, at.z},
                                          engine::Color::White(), detail, layer, order, k % 2 == 1, still});
        }
    };
    if (const engine::SpriteRenderer* arena = ShownArena(world)) {
        // The boss arena takes the board's place: the level's backdrops are hidden behind it, and
        // its own backdrop (the scene draws the middle one) reaches the window's sides like theirs.
        copies(arena->sprite, arena->Owner().Position(), kArenaCopyDetail,
               engine::SpriteRenderer::SortingLayerIndex(arena->sortingLayerName), arena->sortingOrder, false);
    } else {
        // The first frame is collected on a painting worker too, where the game's singletons are unset.
        const core::ThemeController* themes = core::ThemeController::instance;
        if (!themes) themes = world.FindObjectOfType<core::ThemeController>();
        if (themes) {
            const core::Theme theme = themes->GetTheme();
            // The far layer stays with the camera; the mid layer sits a little lower, in front of it.
            // Both are still: placed at the camera, they keep their place on the window.
            auto backdrop = [&](const engine::SpritePtr& sprite, float detail, int order) {
                if (!sprite) return;
                const engine::Vector3 at{view.centre.x, view.centre.y, 0};
                extras.sprites.push_back({sprite, at, engine::Color::White(), detail, -1, order, false, true});
                copies(sprite, at, detail, -1, order, true);
            };
            backdrop(theme.BgLayer1, 0.25f, 0);
            backdrop(theme.BgLayer2, 0.375f, 1);
        }
    }
    const int top = static_cast<int>(engine::SpriteRenderer::SortingLayers().size());
    for (const actors::PointText* text : world.FindObjectsOfType<actors::PointText>()) {
        if (text->text.empty() || !text->IsActiveAndEnabled()) continue;
        platform::TextLabel label;
        label.text = text->text;
        label.position = text->Owner().Position();
        label.heightWorld = kBadgeTextHeight;
        const BadgeKind kind = KindOf(OwnerOf(text->Owner()));
        label.fillColor = BadgeFill(kind);
        label.borderColor = BadgeRim(kind);
        label.layer = top;
        // Lower badges (actors nearer the front) draw over the ones behind them.
        label.order = -static_cast<int>(label.position.y * 100);
        extras.labels.push_back(label);
    }
    return extras;
}

}  // namespace desktop
