// The library's list and the selected creature.
#include "screens/LibraryScreen.h"

#include <algorithm>
#include <vector>

#include "engine/data/Log.h"
#include "screens/ScreenTransition.h"
#include "services/ObjectPool.h"
#include "services/SkeletonHelper.h"

namespace screens {

void LibraryScreen::OnCreate() {
    if (engine::ui::Button* b = backBtn.Get()) b->AddListener([this] { BackClicked(); });
}

void LibraryScreen::OnEnable() {
    if (engine::ui::RectTransform* frame = selectRect.Get()) frame->Owner().SetActive(false);
    Init();
}

void LibraryScreen::Init() {
    services::ObjectPool* pool = services::ObjectPool::Instance();
    engine::ui::RectTransform* box = container.Get();
    if (!pool || !box) return;
    engine::SceneObject& list = box->Owner();
    // The frame may still sit inside an item from the last opening: take it out first, so it is
    // not released to the pool with the item.
    if (engine::ui::RectTransform* frame = selectRect.Get())
        if (frame->Owner().IsDescendantOf(&list)) frame->Owner().SetParent(&Owner(), false);
    while (list.ChildCount() > 0) pool->ReleaseObject(list.Child(0));
    if (engine::ui::Text* t = unavailableTxt.Get()) t->Owner().SetActive(!libraryDatas);
    if (!libraryDatas || !libraryItemViewPf) return;

    std::vector<const LibraryInfo*> entries;
    for (const auto& [type, info] : libraryDatas->data)
        if (type != LibEntityType::SkeletonWarrior) entries.push_back(&info);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const LibraryInfo* a, const LibraryInfo* b) { return a->levelUnlock < b->levelUnlock; });

    engine::Ref<LibraryItemView> first;
    for (const LibraryInfo* info : entries) {
        engine::SceneObject* item = pool->GetSceneObject(libraryItemViewPf, {0, 0, 0}, 0);
        if (!item) continue;
        item->SetName(LibEntityTypeName(info->libEntityType));
        item->SetParent(&list, false);
        item->SetLocalScale({1, 1, 1});
        auto* view = item->GetBehaviour<LibraryItemView>();
        if (!view) continue;
        view->Setup(*info);
        if (engine::ui::Button* b = view->mainBtn.Get()) {
            b->RemoveAllListeners();
            engine::Ref<LibraryItemView> v(view);
            b->AddListener([this, v, info] { ViewLibInfo(v.Get(), *info); });
        }
        if (!first) first = engine::Ref<LibraryItemView>(view);
    }
    if (first) StartRoutine(df(first));
}

engine::Routine LibraryScreen::df(engine::Ref<LibraryItemView> first) {
    co_await engine::WaitSeconds(kFirstSelectionDelay);
    if (LibraryItemView* view = first.Get())
        if (view->libraryInfo1) ViewLibInfo(view, *view->libraryInfo1);
}

void LibraryScreen::ViewLibInfo(LibraryItemView* libraryItemView, const LibraryInfo& libInfo) {
    engine::Log::Info("Skinnn:" + libInfo.skinName);
    services::SkeletonHelper::LoadSkeleton(libInfo.skeletonDataAsset, skeletonGraphic.Get(), "idle", true, libInfo.skinName);
    if (engine::ui::Text* t = libInfoName.Get()) t->SetText(libInfo.name);
    if (engine::ui::Text* t = des1.Get()) t->SetText(libInfo.des1);
    if (engine::ui::Text* t = des2.Get()) t->SetText(libInfo.des2);
    engine::ui::RectTransform* frame = selectRect.Get();
    if (!frame || !libraryItemView) return;
    auto* itemRect = libraryItemView->Owner().GetBehaviour<engine::ui::RectTransform>();
    if (!itemRect) return;
    frame->Owner().SetActive(true);
    frame->SetParentKeepingPlace(itemRect);
    frame->Owner().SetAsFirstSibling();
    frame->SetCanvasPosition(itemRect->CanvasRect().Center());
}

void LibraryScreen::BackClicked() {
    if (auto* t = Owner().GetBehaviour<ScreenTransition>()) t->Close();
    else Owner().SetActive(false);
}

}  // namespace screens
