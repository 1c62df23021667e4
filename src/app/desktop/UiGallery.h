// The UI gallery: one screen with every control of the UI layer, in the game's own UI art, to
// look at in a window (`quillmere --gallery`) and to photograph for docs/screenshots/.
#pragma once

namespace engine {
class World;
}

namespace desktop {

class UiGallery {
public:
    static constexpr const char* kSceneName = "Gallery";
    // Registers the "Gallery" scene.
    static void Register(engine::World& world);
    static void Build(engine::World& world);
};

}  // namespace desktop
