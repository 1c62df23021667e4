// The library's list and the selected creature.
#include "screens/LibraryScreen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/data/Log.h"
#include "engine/data/Math.h"
#include "screens/ScreenTransition.h"
#include "services/ObjectPool.h"
#include "services/SkeletonHelper.h"

namespace screens {

namespace {

// Creatures differ in shape (a knight is tall, the dragon long): each is scaled and placed so its
// first idle pose fills the figure's rect with a margin, centred across and standing on its
// bottom margin, whatever its proportions.
void FitInRect(engine::ui::UiSkeletonFigure& figure) {
    // The divisions by width and height below need both above zero. On this return the figure
    // keeps its current scale and origin.
    const auto* rt = figure.Owner().GetBehaviour<engine::ui::RectTransform>();
    if (!figure.Valid() || !rt || rt->sizeDelta.x <= 0 || rt->sizeDelta.y <= 0) return;
    figure.AnimationState().Apply(figure.Skeleton());
    // The box starts inside out, so the first point sets both corners. With no visible part it
    // stays that way and the check after the loop returns.
    engine::Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    engine::Vector2 hi{-lo.x, -lo.y};
    for (const engine::SkeletonPosePart& part : figure.Skeleton().ComputePose({0, 0, 0}, 0, {1, 1, 1})) {
        if (!part.attachment || part.alpha <= 0.01f) continue;
        std::vector<engine::Vector2> points = part.attachment->points;
        const engine::Vector2 h{part.attachment->size.x * 0.5f, part.attachment->size.y * 0.5f};
        // An attachment without outline points is measured as a rectangle of its size, centred on
        // its own origin.
        if (points.empty()) points = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
        const float a = part.rotation * engine::Mathf::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
        for (const engine::Vector2& p : points) {
            // Scale comes first, then rotation, then the offset. With scale 2 and rotation 90, the
            // point (1, 0) becomes (2, 0), then (0, 2), then moves by the part's position.
            const engine::Vector2 s{p.x * part.scale.x, p.y * part.scale.y};
            const engine::Vector2 q{part.position.x + s.x * cs - s.y * sn, part.position.y + s.x * sn + s.y * cs};
            lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
            hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
        }
    }
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    constexpr float kMargin = 0.08f;  // room for the idle's breathing and swaying
    const float w = rt->sizeDelta.x, h = rt->sizeDelta.y;
    // The tighter side decides, so the pose keeps its proportions. A 500 by 600 rect and a pose 2
    // wide and 4 high give 420 / 2 = 210 and 504 / 4 = 126; 126 wins and unitsHigh becomes about
    // 4.76.
    const float scale = std::min(w * (1 - 2 * kMargin) / (hi.x - lo.x), h * (1 - 2 * kMargin) / (hi.y - lo.y));
    figure.unitsHigh = h / scale;
    // The origin is a fraction of the rect. In the same example, x from -1 to 1 gives 0.5, and a
    // lowest point of -0.5 gives 0.08 + 0.105 = 0.185, which puts that point on the margin.
    figure.origin = {0.5f - (lo.x + hi.x) * 0.5f * scale / w, kMargin - lo.y * scale / h};
}

}  // namespace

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
    // The list has been emptied by now, so a missing catalogue leaves no old items on show.
    if (engine::ui::Text* t = unavailableTxt.Get()) t->Owner().SetActive(!libraryDatas);
    if (!libraryDatas || !libraryItemViewPf) return;

    // These point into the catalogue's vector, and so do the items and their tap handlers: the
    // catalogue must stay in place while the list is in use.
    std::vector<const LibraryInfo*> entries;
    for (const auto& [type, info] : libraryDatas->data)
        if (type != LibEntityType::SkeletonWarrior) entries.push_back(&info);
    // The sort is stable, so entries with the same unlock level keep their authored order.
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
            // A pooled item may still carry the handler from its last use, which would select the
            // old entry as well.
            b->RemoveAllListeners();
            engine::Ref<LibraryItemView> v(view);
            b->AddListener([this, v, info] { ViewLibInfo(v.Get(), *info); });
        }
        if (!first) first = engine::Ref<LibraryItemView>(view);
    }
    if (first) StartRoutine(df(first));
}

// The item is looked up again after the wait because it may be gone by then; in that case nothing
// is selected.
engine::Routine LibraryScreen::df(engine::Ref<LibraryItemView> first) {
    co_await engine::WaitSeconds(kFirstSelectionDelay);
    if (LibraryItemView* view = first.Get())
        if (view->libraryInfo1) ViewLibInfo(view, *view->libraryInfo1);
}

// The figure is loaded before it is fitted, since FitInRect measures the pose of the new
// animation. With a null item the figure and texts still change and the frame is left alone.
void LibraryScreen::ViewLibInfo(LibraryItemView* libraryItemView, const LibraryInfo& libInfo) {
    engine::Log::Info("Skinnn:" + libInfo.skinName);
    services::SkeletonHelper::LoadSkeleton(libInfo.skeletonDataAsset, skeletonGraphic.Get(), "idle", true, libInfo.skinName);
    if (engine::ui::UiSkeletonFigure* figure = skeletonGraphic.Get()) FitInRect(*figure);
    if (engine::ui::Text* t = libInfoName.Get()) t->SetText(libInfo.name);
    if (engine::ui::Text* t = des1.Get()) t->SetText(libInfo.des1);
    if (engine::ui::Text* t = des2.Get()) t->SetText(libInfo.des2);
    engine::ui::RectTransform* frame = selectRect.Get();
    if (!frame || !libraryItemView) return;
    auto* itemRect = libraryItemView->Owner().GetBehaviour<engine::ui::RectTransform>();
    if (!itemRect) return;
    frame->Owner().SetActive(true);
    // As a child of the item the frame moves along with it. Reparenting keeps its old place, so
    // centring on the item has to come afterwards.
    frame->SetParentKeepingPlace(itemRect);
    frame->Owner().SetAsFirstSibling();
    frame->SetCanvasPosition(itemRect->CanvasRect().Center());
}

void LibraryScreen::BackClicked() {
    if (auto* t = Owner().GetBehaviour<ScreenTransition>()) t->Close();
    else Owner().SetActive(false);
}

}  // namespace screens
