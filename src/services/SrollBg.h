// A scrolling background: every frame the background image's texture offset becomes
// (t × scrollSpeedX, t × scrollSpeedY) tiles, t the seconds since the run started, so its
// repeating picture drifts steadily whatever the frame rate.
//
// Contract: `background` is set by the scene builder: an object whose Image repeats its picture
// (engine::ui::Image::textureTiling). Without an Image there, nothing scrolls. The speeds are the
// behaviour's own (0.5 and 0.2 tiles a second); a scene picks how big a tile is.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Image;
}

namespace services {

class SrollBg final : public engine::Behaviour {
public:
    SrollBg();

    engine::Ref<engine::SceneObject> background;

    float ScrollSpeedX() const { return scrollSpeedX; }
    float ScrollSpeedY() const { return scrollSpeedY; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::ui::Image> quadRenderer;
    float scrollSpeedX;
    float scrollSpeedY;
};

}  // namespace services
