// The level-select screen: all forty levels as pooled buttons in a grid inside a scroll view;
// any button starts its level.
//
// Rebuilt on every activation from the pool (exactly 40 buttons, named "level1" … "level40"),
// and opened scrolled so that the current level's row is in view.
// Every level is open; the buttons only show where the player stands: levels before the stored
// "CurrentLevel" played, that one current, later ones not reached yet. `levelPf` is a button
// whose first child carries the "Level {0}" text and whose child "mark" shows the progress mark.
// Main thread only.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "screens/LevelModel.h"

namespace screens {

class LevelScreen final : public engine::Behaviour {
public:
    static constexpr int kLevels = 40;

    engine::TemplatePtr levelPf;
    engine::Ref<engine::ui::RectTransform> container;
    // The scroll view holding the grid, brought back to the top on every opening (may be empty).
    engine::Ref<engine::ui::ScrollRect> scroll;

    void Select(LevelModel* levelModel);

    enum class Progress { Played, Current, NotReached };
    static Progress ProgressOf(int level, int currentLevel);

protected:
    void OnEnable() override;

private:
    void Build();
    void ShowProgress(engine::SceneObject& button, int level, int currentLevel);
    void ShowRowOf(engine::ui::ScrollRect& view, engine::ui::RectTransform& content);
};

}  // namespace screens
