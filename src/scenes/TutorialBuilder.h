// The tutorial overlay as the game scene authors it: the ring and the pointing hand on the board's
// plane, the dialogue box with its text as the next button on a canvas of its own, the
// GameTutorial holding them, and the hint button with its GameHint.
#pragma once

namespace engine {
class World;
}

namespace scenes {

// Builds the overlay and the hint into the scene being built; the ring, the hand and the dialogue
// start hidden. Without `lessons` the tutorial offers none (the overlay still shows hints).
void BuildTutorial(engine::World& world, bool lessons = true);

// Marks both first-level lessons done in the world's preference store, for the tools that play
// with a seasoned profile (play, solve, validate, monkey, app without --new-player).
void MarkLessonsDone(engine::World& world);

}  // namespace scenes
