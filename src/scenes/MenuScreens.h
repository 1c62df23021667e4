// The menu's screens as the editor would have authored them: the main menu, level select,
// settings, hero skins, shop and library on one canvas, each screen but the menu inactive until
// the menu opens it. The catalogues (skins, shop, library) are read here; one that does not load
// is logged with its reason and its screen says it is unavailable, while the rest of the menu
// works as usual.
#pragma once

namespace engine {
class World;
}

namespace scenes {

void BuildMenuScreens(engine::World& world);

}  // namespace scenes
