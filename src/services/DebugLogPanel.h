// An in-game panel with the game's log lines, for a developer: it collects while hidden (parked
// out of view, still active) and shows every kept line, scrolled to the end, on Show.
//
// Contract: authored into the game scene on the UI canvas with `pref` (the look of one line),
// `container` (a vertical layout inside `scrollRect`'s content) set by the builder. It hears the
// log through a tap (engine/data/Log.h), so it goes on collecting after the start-up service has
// switched the game's log off. It keeps the last kMaxLines lines (older ones are dropped) and
// makes line objects only while shown, so a long session or a headless search never piles up
// thousands of UI objects. `instance` is the panel of the scene.
#pragma once

#include <deque>
#include <string>

#include "engine/data/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine::ui {
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace services {

class DebugLogPanel final : public engine::Behaviour {
public:
    static thread_local DebugLogPanel* instance;
    static constexpr size_t kMaxLines = 200;
    static constexpr engine::Vector3 kParked{10000, 10000, 0};

    engine::Ref<engine::ui::Text> pref;  // the look of one line (its font size and colour)
    engine::Ref<engine::ui::RectTransform> container;
    engine::Ref<engine::ui::ScrollRect> scrollRect;

    void Show();
    void Hide();
    bool Shown() const { return shown_; }
    // In view now (not parked).
    bool Visible() const { return Owner().LocalPosition().x != kParked.x; }
    const std::deque<std::string>& Lines() const { return lines_; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void HandleLog(const std::string& line);
    void AddLineObject(const std::string& line);

    engine::Vector3 positionCache;
    std::deque<std::string> lines_;
    int tap_ = -1;
    bool shown_ = false;
};

}  // namespace services
