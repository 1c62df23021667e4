// The background's drift.
#include "services/SrollBg.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"

namespace services {

SrollBg::SrollBg() : scrollSpeedX(0.5f), scrollSpeedY(0.2f) {}

void SrollBg::OnStart() {
    // Looked up once; with no background or no Image the reference stays empty and OnUpdate does
    // nothing.
    if (engine::SceneObject* object = background.Get()) quadRenderer = object->GetBehaviour<engine::ui::Image>();
}

void SrollBg::OnUpdate() {
    engine::ui::Image* image = quadRenderer.Get();
    if (!image) return;
    const double t = GetWorld().Time().time;
    // Computed from the total time, not added up frame by frame: 10 seconds give about (5, 2).
    image->textureOffset = {static_cast<float>(t * scrollSpeedX), static_cast<float>(t * scrollSpeedY)};
}

}  // namespace services
