// Template recipes for the tile block and the actors.
#include "scenes/ActorTemplates.h"

#include <type_traits>

#include "actors/EnemyController.h"
#include "actors/EnemyType.h"
#include "actors/EntityType.h"
#include "actors/Key.h"
#include "actors/LockPad.h"
#include "actors/PlayerController.h"
#include "actors/PointText.h"
#include "actors/Princess.h"
#include "actors/StaticItem.h"
#include "core/TileBlock.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/scene/World.h"

namespace scenes {

namespace {

using actors::EntityType;
using engine::SceneObject;
using engine::Vector3;

// The top face of a block is the cell's diamond, hanging from the block's position (its top corner).
constexpr float kFaceHalfWidth = 0.5f;
// With a half width of 0.5 the face is 1 unit wide and 0.5 high, so its centre lies 0.25 below the
// block's position and its lowest corner 0.5 below.
constexpr float kFaceHalfHeight = 0.25f;
// Length of the pillar's sides under the face. The outline's lowest point is then -2 * 0.25 - 1 =
// -1.5.
constexpr float kPillarDepth = 1.0f;

// Makes the object in the parent's own world, already parented, so `local` is an offset from the
// parent. Children are numbered in creation order, so the order of Child calls matters wherever an
// actor finds its parts by index.
SceneObject* Child(SceneObject& parent, const char* name, Vector3 local) {
    SceneObject* o = parent.GetWorld().CreateObject(name, &parent);
    o->SetLocalPosition(local);
    return o;
}

// The badge above an actor: a canvas object with the text object under it.
actors::PointText* AddBadge(SceneObject& parent, Vector3 local) {
    // Only the badge carries the offset; the text sits at zero under it, so moving the badge moves
    // the text with it.
    SceneObject* badge = Child(parent, "Badge", local);
    return Child(*badge, "Text", {})->AddBehaviour<actors::PointText>();
}

// The figure goes on a child, not on the root that carries the actor's behaviour. The sorting
// layer is left alone here; the hero's case sets it afterwards.
engine::SkeletonAnimation* AddFigure(SceneObject& root, const std::string& path) {
    auto* skeleton = Child(root, "Skeleton", {})->AddBehaviour<engine::SkeletonAnimation>();
    skeleton->skeletonDataPath = path;
    skeleton->loop = true;
    return skeleton;
}

// Fills the three references that the hero, the enemies and the princess share. A later step that
// uses `skeletonAnimation` must come after this call, and extra children added afterwards follow
// Skeleton, Badge and Center.
void DressFigureActor(actors::Entity& e, SceneObject& root, const std::string& skeletonPath, float badgeHeight) {
    e.skeletonAnimation = AddFigure(root, skeletonPath);
    e.pointTxt = AddBadge(root, {0, badgeHeight, 0});
    e.centerPoint = Child(root, "Center", {0, 0.35f, 0});
}

// A kind without a case of its own gets the food picture, so a new item kind still builds but
// looks like food until it has a line here.
const char* ItemSpriteName(EntityType type) {
    switch (type) {
        case EntityType::Food: return "item_food";
        case EntityType::Sword: return "item_sword";
        case EntityType::Key: return "item_key";
        case EntityType::PadLock: return "item_padlock";
        case EntityType::Spikes: return "item_spikes";
        case EntityType::Trap: return "item_trap";
        default: return "item_food";
    }
}

// Items: child 0 the picture, child 1 the badge canvas.
template <class Item>
void BuildItem(SceneObject& root, EntityType type, float point, bool hasPoint) {
    // `Item` needs the members pointTxt, centerPoint, entityType and point; Key needs particleTf
    // as well.
    auto* item = root.AddBehaviour<Item>();
    SceneObject* picture = Child(root, "Picture", {0, 0.3f, 0});
    auto* renderer = picture->AddBehaviour<engine::SpriteRenderer>();
    renderer->sprite = engine::Sprite::Create(ItemSpriteName(type), {0.6f, 0.6f}, {0.5f, 0.5f});
    renderer->sortingLayerName = "Actors";
    SceneObject* canvas = Child(root, "Canvas", {0, 0.85f, 0});
    item->pointTxt = Child(*canvas, "Text", {})->AddBehaviour<actors::PointText>();
    item->centerPoint = Child(root, "Center", {0, 0.3f, 0});
    item->entityType = type;
    // Without a power in the map the item keeps its class's own starting value instead of being
    // set to 0.
    if (hasPoint) item->point = point;
    // `if constexpr` drops this assignment for the other item classes, which therefore need no
    // particleTf member.
    if constexpr (std::is_same_v<Item, actors::Key>) item->particleTf = picture;
}

}  // namespace

// Never fails: an empty or unknown name gives the Lich figure. ActorTemplate refuses unknown names
// first, so from there only an empty name takes that fallback.
std::string EnemySkeletonPath(const std::string& enemyKind) {
    switch (actors::EnemyTypeFromName(enemyKind).value_or(actors::EnemyType::Lich)) {
        case actors::EnemyType::Lich: return "skeletons/enemy_lich.json";
        case actors::EnemyType::MightyGorgon: return "skeletons/enemy_mightygorgon.json";
        case actors::EnemyType::Sprite: return "skeletons/enemy_sprite.json";
    }
    return "skeletons/enemy_lich.json";
}

// The recipe captures nothing, so one template serves every block. The renderer gets its layer
// here but no sprite.
engine::TemplatePtr TileBlockTemplate() {
    return engine::MakeTemplate("TileBlock", [](SceneObject& root) {
        auto* block = root.AddBehaviour<core::TileBlock>();
        auto* renderer = root.AddBehaviour<engine::SpriteRenderer>();
        renderer->sortingLayerName = "Board";
        block->spriteRenderer = renderer;
        auto* collider = root.AddBehaviour<engine::PolygonCollider2D>();
        // Corners run clockwise from the top: (0, 0), (0.5, -0.25), (0.5, -1.25), (0, -1.5),
        // (-0.5, -1.25), (-0.5, -0.25). The pillar's sides therefore count as part of the block,
        // not just its face.
        collider->points = {{0, 0},
                            {kFaceHalfWidth, -kFaceHalfHeight},
                            {kFaceHalfWidth, -kFaceHalfHeight - kPillarDepth},
                            {0, -2 * kFaceHalfHeight - kPillarDepth},
                            {-kFaceHalfWidth, -kFaceHalfHeight - kPillarDepth},
                            {-kFaceHalfWidth, -kFaceHalfHeight}};
        // The centre of the face, halfway between its top corner at 0 and its lowest corner at
        // -0.5.
        block->neoPointTf = Child(root, "NeoPoint", {0, -kFaceHalfHeight, 0});
    });
}

// All checks happen here, before the template is made, because the recipe itself runs later and
// has no way to return an error.
engine::Result<engine::TemplatePtr> ActorTemplate(const core::LevelMapActor& a) {
    const auto type = actors::EntityTypeFromName(a.type);
    if (!type || *type == EntityType::None) return engine::Error{"the game has no actor of kind '" + a.type + "'"};
    // An enemy with no kind given is accepted and becomes a Lich.
    if (*type == EntityType::Enemy && !a.enemy.empty() && !actors::EnemyTypeFromName(a.enemy))
        return engine::Error{"the enemy kind '" + a.enemy + "' is not one of Lich, MightyGorgon, Sprite"};
    // Copied because the recipe runs after this call returns, when the reference `a` may no longer
    // be valid.
    const core::LevelMapActor actor = a;
    const EntityType kind = *type;
    return engine::MakeTemplate(a.name.empty() ? a.type : a.name, [actor, kind](SceneObject& root) {
        if (!actor.tag.empty()) root.SetTag(actor.tag);
        switch (kind) {
            case EntityType::Player: {
                auto* hero = root.AddBehaviour<actors::PlayerController>();
                // Must precede the next line, which reads the skeletonAnimation it sets.
                DressFigureActor(*hero, root, "skeletons/hero.json", 1.25f);
                // The hero walks across every layer of the board, so it draws above all the blocks.
                hero->skeletonAnimation->sortingLayerName = "Actors";
                hero->princessPoint = Child(root, "PrincessPoint", {0.45f, 0, 0});
                hero->headPoint = Child(root, "HeadPoint", {0, 0.9f, 0});
                if (actor.hasPoint) hero->point = actor.point;
                // What the boss's strike touches to make the hero guard.
                if (actor.tag.empty()) root.SetTag("Player");
                // The box is 1 high with its offset at half that, so it reaches from the hero's
                // feet up to 1. No other actor recipe here adds a collider.
                auto* body = root.AddBehaviour<engine::BoxCollider2D>();
                body->isTrigger = true;
                body->size = {0.6f, 1.0f};
                body->offset = {0, 0.5f};
                break;
            }
            case EntityType::Enemy: {
                auto* enemy = root.AddBehaviour<actors::EnemyController>();
                DressFigureActor(*enemy, root, EnemySkeletonPath(actor.enemy), 1.25f);
                if (actor.hasPoint) enemy->point = actor.point;
                break;
            }
            case EntityType::Princess: {
                auto* princess = root.AddBehaviour<actors::Princess>();
                DressFigureActor(*princess, root, "skeletons/princess.json", 1.2f);
                princess->entityType = EntityType::Princess;
                if (actor.hasPoint) princess->point = actor.point;
                break;
            }
            case EntityType::Key: BuildItem<actors::Key>(root, kind, actor.point, actor.hasPoint); break;
            case EntityType::PadLock: BuildItem<actors::LockPad>(root, kind, actor.point, actor.hasPoint); break;
            // Food, swords, spikes and traps land here, as does any kind added without a case
            // above.
            default: BuildItem<actors::StaticItem>(root, kind, actor.point, actor.hasPoint); break;
        }
    });
}

}  // namespace scenes
