// Showing one library entry.
#include "screens/LibraryItemView.h"

#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "progress/StringDefine.h"

namespace screens {

// Keeps a pointer to the record, so the catalogue must outlive the item. Icon, padlock and label
// are set for both states, so a pooled item drops its previous look: at level 4, levelUnlock 5
// shows "Lv:5", levelUnlock 4 no lock.
void LibraryItemView::Setup(const LibraryInfo& libraryInfo) {
    libraryInfo1 = &libraryInfo;
    if (engine::ui::Image* i = icon.Get()) i->SetSprite(libraryInfo.iconSp);
    const int current = GetWorld().Prefs().GetInt(progress::StringDefine::CurrentLevel, 1);
    const bool locked = current < libraryInfo.levelUnlock;
    if (engine::ui::Image* lock = lockImg.Get()) lock->Owner().SetActive(locked);
    if (engine::ui::Text* t = lvlUnlockTxt.Get()) {
        t->Owner().SetActive(locked);
        if (locked) t->SetText("Lv:" + std::to_string(libraryInfo.levelUnlock));
    }
}

}  // namespace screens
