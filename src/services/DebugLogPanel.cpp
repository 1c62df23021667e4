// The debug log panel: lines kept while parked, shown on demand.
#include "services/DebugLogPanel.h"

#include "engine/data/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace services {

thread_local DebugLogPanel* DebugLogPanel::instance = nullptr;

void DebugLogPanel::OnCreate() { instance = this; }

void DebugLogPanel::OnDestroy() {
    // Cleared only by its current holder, so a panel created later keeps its place when an older
    // one goes.
    if (instance == this) instance = nullptr;
}

void DebugLogPanel::OnEnable() {
    engine::Ref<DebugLogPanel> self(this);
    tap_ = engine::Log::AddTap([self](engine::LogLevel, const std::string& line) {
        if (DebugLogPanel* panel = self.Get()) panel->HandleLog(line);
    });
}

void DebugLogPanel::OnDisable() {
    if (tap_ >= 0) engine::Log::RemoveListener(tap_);
    // -1 means no tap is held; the reset keeps a second disable from removing the same id again.
    tap_ = -1;
}

void DebugLogPanel::OnStart() {
    // Saved before parking: in the other order the cache would hold kParked and Show would leave
    // the panel out of view.
    positionCache = Owner().LocalPosition();
    Owner().SetLocalPosition(kParked);
    if (engine::ui::RectTransform* box = container.Get())
        for (engine::SceneObject* child : box->Owner().Children()) child->SetActive(false);
    if (engine::ui::Text* look = pref.Get()) look->Owner().SetActive(false);
}

void DebugLogPanel::HandleLog(const std::string& line) {
    lines_.push_back(line);
    if (lines_.size() > kMaxLines) lines_.pop_front();
    if (shown_) AddLineObject(line);
}

void DebugLogPanel::AddLineObject(const std::string& line) {
    engine::ui::RectTransform* box = container.Get();
    if (!box) return;
    const engine::ui::Text* look = pref.Get();
    // Without `pref` a line is 32 in size and so 41.6 high (32 * 1.3), in white.
    const float size = look ? look->fontSize : 32;
    engine::ui::Text* text = engine::ui::UiBuilder::CreateText("line", box->OwnerPtr(), line, size, {960, size * 1.3f},
                                                               look ? look->color : engine::Color::White());
    text->alignment = engine::ui::TextAnchor::UpperLeft;
    text->richText = false;  // a log line shows as written
    // Only the kept lines stay on the panel (plus the authored, inactive ones).
    size_t live = 0;
    for (engine::SceneObject* child : box->Owner().Children())
        if (child->ActiveSelf() && !child->IsDestroyRequested()) ++live;
    // Removal goes from the front of the child list until kMaxLines are left: with 201 live
    // children, one is destroyed. Children already asked to go may still be listed, so both loops
    // skip them.
    for (engine::SceneObject* child : box->Owner().Children()) {
        if (live <= kMaxLines) break;
        if (!child->ActiveSelf() || child->IsDestroyRequested()) continue;
        child->Destroy();
        --live;
    }
}

void DebugLogPanel::Show() {
    Owner().SetLocalPosition(positionCache);
    // The kept lines become objects on the first Show only. Hide leaves shown_ set, so HandleLog
    // adds each later line itself and building them again would show them twice.
    if (!shown_) {
        shown_ = true;
        for (const std::string& line : lines_) AddLineObject(line);
    }
    if (engine::ui::ScrollRect* scroll = scrollRect.Get()) scroll->SetNormalizedPosition({0, 0});
}

void DebugLogPanel::Hide() { Owner().SetLocalPosition(kParked); }

}  // namespace services
