// One entry of the library's list: the creature's icon, and a padlock with the level that unlocks
// it while the player's "CurrentLevel" is below that level. Locked entries can still be selected.
// Pooled; shows the catalogue's own record and never changes it.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/LibraryInfo.h"

namespace screens {

class LibraryItemView final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Image> lockImg;
    engine::Ref<engine::ui::Text> lvlUnlockTxt;
    engine::Ref<engine::ui::Button> mainBtn;
    int hello = 0;
    const LibraryInfo* libraryInfo1 = nullptr;  // owned by the screen's catalogue

    void Setup(const LibraryInfo& libraryInfo);
};

}  // namespace screens
