// The menu scene as the editor would have authored it: a camera, the run's services and the
// start-up service, then the screens.
//
// The screens are a shell for now: one Play button. BuildMenuScreens is the one place the menu's
// own screens are added; everything above it is shared with whatever screens the menu gets.
#include "scenes/MenuScene.h"

#include "engine/draw/Camera.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"
#include "monetisation/CommonService.h"
#include "progress/Config.h"
#include "scenes/RunServices.h"
#include "services/AudioManager.h"
#include "services/ObjectPool.h"

namespace scenes {

namespace {

// The shell's only screen: Play opens the game at the stored progression level.
class MenuShell final : public engine::Behaviour {
public:
    void PlayClicked() {
        progress::Config::LevelSelect = 0;
        if (services::AudioManager::instance) services::AudioManager::instance->StopMusic();
        if (services::ObjectPool* pool = services::ObjectPool::Instance()) pool->ReleaseAll();
        GetWorld().LoadScene("Game");
    }

protected:
    void OnStart() override {
        if (services::AudioManager::instance) services::AudioManager::instance->PlayMusicMenu();
    }
};

void BuildMenuScreens(engine::World& world) { world.CreateObject("MenuShell")->AddBehaviour<MenuShell>(); }

}  // namespace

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
