// An on/off control: a click flips it. Its value-changed listeners hear only real changes: setting
// the value it already has notifies nobody. The target image shows `onSprite` or `offSprite`
// when they are set, and `checkmark` (if set) is active exactly while on.
#pragma once

#include <functional>
#include <vector>

#include "engine/draw/Sprite.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Toggle final : public Selectable {
public:
    using Listener = std::function<void(bool isOn)>;
    SpritePtr onSprite;
    SpritePtr offSprite;
    Ref<SceneObject> checkmark;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    int AddListener(Listener listener);
    void RemoveAllListeners() { listeners_.clear(); }

protected:
    void OnClick() override { SetIsOn(!isOn_); }
    void OnCreate() override { ShowState(); }

private:
    void ShowState();
    bool isOn_ = true;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace engine::ui
