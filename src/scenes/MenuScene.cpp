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
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "monetisation/CommonService.h"
#include "progress/Config.h"
#include "scenes/RunServices.h"
#include "screens/ScreenKit.h"
#include "services/AudioManager.h"
#include "services/FadeOut.h"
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

// The menu's screens go here, on the menu canvas; today the shell's title and Play button.
void BuildMenuScreens(engine::World& world) {
    engine::ui::Canvas* canvas = engine::ui::UiBuilder::CreateCanvas(world, "MenuCanvas");
    engine::SceneObject* root = canvas->OwnerPtr();
    auto* shell = root->AddBehaviour<MenuShell>();
    engine::ui::Image* sky = engine::ui::UiBuilder::CreateImage("menuBackground", root, nullptr, {1080, 1920}, {0.36f, 0.62f, 0.86f, 1});
    engine::ui::RectTransform* skyRt = engine::ui::UiBuilder::RectOf(sky->OwnerPtr());
    skyRt->fillScreen = true;
    skyRt->Stretch();
    skyRt->mouseFilter = engine::ui::MouseFilter::Ignore;
    engine::ui::Text* title = screens::ScreenKit::Title("titleTxt", root, "Quillmere", {0, 420}, 900, 140);
    title->color = engine::Color::White();
    title->outlineColor = {0.1f, 0.1f, 0.25f, 1};
    title->outlineWidth = 8;
    engine::ui::Button* play =
        screens::ScreenKit::Button("playBtn", root, "Play", screens::ButtonKind::Go, {0, -200}, {560, 200}, 96);
    // The run's one fade over its first scene; it lets every press through to the menu beneath.
    engine::ui::Image* fade = engine::ui::UiBuilder::CreateImage("fadeOut", root, nullptr, {1080, 1920}, {0.05f, 0.06f, 0.16f, 0});
    engine::ui::RectTransform* fadeRt = engine::ui::UiBuilder::RectOf(fade->OwnerPtr());
    fadeRt->fillScreen = true;
    fadeRt->Stretch();
    fadeRt->mouseFilter = engine::ui::MouseFilter::Ignore;
    root->AddBehaviour<services::FadeOut>()->image = fade;
    engine::Ref<MenuShell> self = shell;
    play->AddListener([self] {
        if (MenuShell* menu = self.Get()) menu->PlayClicked();
    });
}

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
