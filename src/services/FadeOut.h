// A one-time fade of an image over the first scene of a run: up to full in 0.7 s, then away in
// 0.5 s; any later scene that holds a FadeOut shows no fade.
//
// Contract: `image` is set by the scene builder (an Image covering the screen). `first` lives for
// the run (per thread, as every static).
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Image;
}

namespace services {

class FadeOut final : public engine::Behaviour {
public:
    static thread_local bool first;
    engine::Ref<engine::ui::Image> image;

protected:
    void OnStart() override;
};

}  // namespace services
