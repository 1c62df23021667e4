// The game scene's current board look; tile blocks read their sprites from it when they are made.
//
// Contract: authored into the game scene before any level (and so any tile block) is built; the
// scene builder sets currentTheme, themes and the two background renderers. Nothing assigns the
// background sprites at run time.
#pragma once

#include "core/Theme.h"
#include "core/ThemeType.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/draw/SpriteRenderer.h"

namespace core {

class ThemeController : public engine::Behaviour {
public:
    static thread_local ThemeController* instance;

    ThemeType currentTheme = ThemeType::Theme1;
    Themes themes;
    // Editor-set; no code reads them.
    engine::Ref<engine::SpriteRenderer> BgLayer1;
    engine::Ref<engine::SpriteRenderer> BgLayer2;

    // The entry of `themes` for currentTheme; a theme without sprites when none was authored.
    Theme GetTheme() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace core
