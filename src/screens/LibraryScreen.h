// The library: the creatures of the library catalogue (all but the skeleton warrior) in a pooled
// list ordered by unlock level, padlocks beyond the player's progress, and the selected entry's
// animated figure, name and two lines of description.
//
// `libraryDatas` is the catalogue the scene loaded; when it could not be loaded it is null and
// `unavailableTxt` says the library is unavailable (the list stays empty). Each activation hides
// the selection frame, rebuilds the list (items named by LibEntityType, "Lich") and selects the
// first entry 0.1 s later. Closed by its back button through its ScreenTransition. Main thread
// only.
#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkeletonFigure.h"
#include "screens/LibraryDatas.h"
#include "screens/LibraryItemView.h"

namespace screens {

class LibraryScreen final : public engine::Behaviour {
public:
    static constexpr float kFirstSelectionDelay = 0.1f;

    engine::Ref<engine::ui::Button> backBtn;
    engine::TemplatePtr libraryItemViewPf;
    engine::Ref<engine::ui::RectTransform> container;
    engine::Ref<engine::ui::UiSkeletonFigure> skeletonGraphic;
    engine::Ref<engine::ui::Text> libInfoName, des1, des2;
    engine::Ref<engine::ui::RectTransform> selectRect;
    std::shared_ptr<const LibraryDatas> libraryDatas;
    engine::Ref<engine::ui::Text> unavailableTxt;

    void Init();
    void ViewLibInfo(LibraryItemView* libraryItemView, const LibraryInfo& libInfo);
    void BackClicked();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Routine df(engine::Ref<LibraryItemView> first);
};

}  // namespace screens
