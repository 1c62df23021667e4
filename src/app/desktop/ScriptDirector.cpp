// Scripted gestures through the same pointer path a mouse takes.
#include "app/desktop/ScriptDirector.h"

#include "app/desktop/PlayWatch.h"
#include "core/GameController.h"
#include "core/MapController.h"
#include "core/TileBlock.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Grid.h"
#include "engine/data/Log.h"
#include "engine/scene/World.h"

namespace desktop {

namespace {

// Feeds timed script steps into the frame input as pointer state. BeforeStep clears the one-frame
// pressed and released marks, then passes the due steps to Fire, which changes the pointer, queues
// a screenshot path or sets the quit flag. A press stores its world point, and later moves are
// measured from it, so a move needs a press before it.
engine::Vector2 ToScreen(engine::Vector3 world) {
    const engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->WorldToScreenPoint(world) : world.XY();
}

}  // namespace

ScriptDirector::ScriptDirector(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}

// Returns true when the pointer changed, which uses up the frame's one pointer step. A failed
// press or a release with nothing held leaves the slot free.
bool ScriptDirector::Fire(const ScriptStep& step, engine::World& world) {
    (void)world;
    switch (step.verb) {
        case ScriptStep::Verb::Press: {
            core::MapController* map = core::MapController::instance;
            core::TileBlock* block = nullptr;
            if (!map || !map->HasTileBlockAt({step.x, step.y, 0}, block) || !block) {
                engine::Log::Warning("script: no tower at cell " + std::to_string(step.x) + ":" + std::to_string(step.y));
                return false;
            }
            pressWorld_ = block->neoPointTf ? block->neoPointTf->Position() : block->Position();
            pointer_.position = ToScreen(pressWorld_);
            pointer_.pressed = true;
            pointer_.held = true;
            return true;
        }
        case ScriptStep::Verb::Move: {
            const core::MapController* map = core::MapController::instance;
            const core::GameController* game = core::GameController::instance;
            const float cell = map && map->grid ? map->grid->cellSize.y : 0.5f;
            const float offset = game ? game->offsetMove : 0;
            // One and a half cells up or down: with a cell of 0.5 and no offset, 0.75 world units.
            const float dy = 1.5f * (cell + offset) * (step.up ? 1.0f : -1.0f);
            // Measured from the press point, not the last position, so two moves up end at the
            // same place.
            pointer_.position = ToScreen({pressWorld_.x, pressWorld_.y + dy, pressWorld_.z});
            return true;
        }
        case ScriptStep::Verb::Release:
            if (!pointer_.held) return false;
            pointer_.held = false;
            pointer_.released = true;
            return true;
        case ScriptStep::Verb::Shot: shots_.push_back(step.path); return false;
        case ScriptStep::Verb::Quit: quit_ = true; return false;
    }
    return false;
}

void ScriptDirector::BeforeStep(engine::World& world, engine::FrameInput& input) {
    pointer_.pressed = false;
    pointer_.released = false;
    // The small margin lets a step fire when rounding leaves the frame end just short of its time.
    const double frameEnd = world.Time().unscaledTime + input.unscaledDelta + 1e-9;
    bool pointerFired = false;
    // Stops at the first step not yet due, so the steps must be in time order.
    while (next_ < steps_.size() && steps_[next_].time <= frameEnd) {
        const ScriptStep& step = steps_[next_];
        if (step.verb == ScriptStep::Verb::Press && !PlayWatch::GameTakesTouches()) {
            // The hero's turn is not over: the rest of the script waits with this press.
            for (size_t i = next_; i < steps_.size(); ++i) steps_[i].time += input.unscaledDelta;
            break;
        }
        const bool isPointer = step.verb == ScriptStep::Verb::Press || step.verb == ScriptStep::Verb::Move ||
                               step.verb == ScriptStep::Verb::Release;
        if (isPointer && pointerFired) break;  // the next frame takes it
        ++next_;
        if (isPointer) {
            owns_ = true;
            pointerFired = Fire(step, world) || pointerFired;
        } else {
            Fire(step, world);
        }
    }
    if (owns_) input.pointer = pointer_;
}

std::vector<std::string> ScriptDirector::TakeShots() {
    std::vector<std::string> out;
    // The swap empties the queue, so a path is handed out once.
    out.swap(shots_);
    return out;
}

}  // namespace desktop
