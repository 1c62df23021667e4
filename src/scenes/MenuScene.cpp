// The menu scene as the editor would have authored it: a camera, the run's services and the
// start-up service, then the menu's screens (MenuScreens.h).
#include "scenes/MenuScene.h"

#include "engine/draw/Camera.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "monetisation/CommonService.h"
#include "scenes/MenuScreens.h"
#include "scenes/RunServices.h"

namespace scenes {

void BuildMenuScene(engine::World& world) {
    engine::SpriteRenderer::SetSortingLayers({"Background", "Board", "Actors", "Effects", "UI"});
    engine::SceneObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->SetPosition({0, 1, -10});
    cameraObject->AddBehaviour<engine::Camera>()->orthographicSize = 4.5f;

    BuildRunServices(world);
    world.CreateObject("CommonService")->AddBehaviour<monetisation::CommonService>();
    BuildMenuScreens(world);
}

}  // namespace scenes
