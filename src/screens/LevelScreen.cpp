// The level grid and its picks.
#include "screens/LevelScreen.h"

#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/Config.h"
#include "progress/StringDefine.h"
#include "screens/UiArt.h"
#include "services/AudioManager.h"
#include "services/ObjectPool.h"

namespace screens {

LevelScreen::Progress LevelScreen::ProgressOf(int level, int currentLevel) {
    if (level < currentLevel) return Progress::Played;
    if (level == currentLevel) return Progress::Current;
    return Progress::NotReached;
}

void LevelScreen::OnEnable() {
    Build();
    if (engine::ui::ScrollRect* s = scroll.Get()) {
        s->StopMovement();
        if (engine::ui::RectTransform* content = s->content.Get()) ShowRowOf(*s, *content);
    }
}

// Opens with the player's current level in view, half a row below the top, so the cut row above
// it shows there is more to scroll to (the content hangs from the view's top, so its anchored y
// is how far the list is scrolled down).
void LevelScreen::ShowRowOf(engine::ui::ScrollRect& view, engine::ui::RectTransform& content) {
    float y = 0;
    const auto* grid = content.Owner().GetBehaviour<engine::ui::GridLayoutGroup>();
    engine::ui::RectTransform* viewport = view.viewport.Get();
    if (!viewport) viewport = view.Owner().GetBehaviour<engine::ui::RectTransform>();
    if (grid && grid->columns > 0 && viewport) {
        const int current = GetWorld().Prefs().GetInt(progress::StringDefine::CurrentLevel, 1);
        const int rows = (kLevels + grid->columns - 1) / grid->columns;
        const int row = (std::clamp(current, 1, kLevels) - 1) / grid->columns;
        const float pitch = grid->cellSize.y + grid->spacing.y;
        const float height = grid->padding.top + grid->padding.bottom + static_cast<float>(rows) * pitch - grid->spacing.y;
        const float most = std::max(0.0f, height - viewport->sizeDelta.y);
        y = std::clamp((static_cast<float>(row) - 0.5f) * pitch, 0.0f, most);
    }
    content.SetAnchoredPosition({0, y});
}

void LevelScreen::Build() {
    services::ObjectPool* pool = services::ObjectPool::Instance();
    engine::ui::RectTransform* box = container.Get();
    if (!pool || !box || !levelPf) return;
    engine::SceneObject& grid = box->Owner();
    while (grid.ChildCount() > 0) pool->ReleaseObject(grid.Child(0));

    const int currentLevel = GetWorld().Prefs().GetInt(progress::StringDefine::CurrentLevel, 1);
    for (int level = 1; level <= kLevels; ++level) {
        engine::SceneObject* item = pool->GetSceneObject(levelPf, {0, 0, 0}, 0);
        if (!item) continue;
        item->SetName("level" + std::to_string(level));
        item->SetParent(&grid, false);
        item->SetLocalScale({1, 1, 1});
        if (engine::SceneObject* label = item->Child(0))
            if (auto* text = label->GetBehaviour<engine::ui::Text>()) text->SetText("Level " + std::to_string(level));
        auto* button = item->GetBehaviour<engine::ui::Button>();
        if (!button) continue;
        button->RemoveAllListeners();
        // A pooled button keeps the model it was given last time; the pick reads this one.
        LevelModel* model = item->GetBehaviour<LevelModel>();
        if (!model) model = item->AddBehaviour<LevelModel>();
        model->level = level;
        engine::Ref<LevelModel> picked(model);
        button->AddListener([this, picked] { Select(picked.Get()); });
        ShowProgress(*item, level, currentLevel);
    }
}

void LevelScreen::ShowProgress(engine::SceneObject& button, int level, int currentLevel) {
    const Progress p = ProgressOf(level, currentLevel);
    const char* sprite = p == Progress::Played    ? "ui/button_gold_medium"
                         : p == Progress::Current ? "ui/button_green_medium"
                                                  : "ui/button_blue_medium";
    if (auto* image = button.GetBehaviour<engine::ui::Image>()) image->SetSprite(UiArt::Sprite(sprite));
    if (auto* b = button.GetBehaviour<engine::ui::Button>()) b->pressedSprite = UiArt::Pressed(sprite);
    // Played levels wear a check; the current one is told by its green alone (a play arrow on its
    // corner read as a stray pointer).
    if (engine::SceneObject* mark = button.FindChild("mark")) mark->SetActive(p == Progress::Played);
}

void LevelScreen::Select(LevelModel* levelModel) {
    if (!levelModel) return;
    progress::Config::LevelSelect = levelModel->level;
    if (services::AudioManager::instance) services::AudioManager::instance->StopMusic();
    GetWorld().LoadScene("Game");
}

}  // namespace screens
