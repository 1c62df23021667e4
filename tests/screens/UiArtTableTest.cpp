// The screens' sprites: every one the screens name is one the art library paints, at the size and
// with the slice border it paints it for (a sliced card painted at another size would put its
// corners in the wrong place).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "art/PaintSprite.h"
#include "art/UiPainter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "screens/MenuFixture.h"
#include "screens/SwitchToggle.h"
#include "screens/UiArt.h"

namespace {

TEST(UiArtTable, TheScreensTableIsThePaintersTable) {
    const auto& screens = screens::UiArt::Entries();
    const auto& painted = art::UiPainter::Entries();
    ASSERT_EQ(screens.size(), painted.size());
    for (size_t i = 0; i < screens.size(); ++i) {
        const screens::UiArt::Entry& s = screens[i];
        SCOPED_TRACE(s.name);
        EXPECT_EQ(s.name, painted[i].name);
        EXPECT_EQ(s.nativeSize.x, painted[i].nativeSize.x);
        EXPECT_EQ(s.nativeSize.y, painted[i].nativeSize.y);
        EXPECT_EQ(s.border.left, painted[i].border[0]);
        EXPECT_EQ(s.border.bottom, painted[i].border[1]);
        EXPECT_EQ(s.border.right, painted[i].border[2]);
        EXPECT_EQ(s.border.top, painted[i].border[3]);
        const engine::SpritePtr sprite = screens::UiArt::Sprite(s.name);
        EXPECT_FLOAT_EQ(sprite->Size().x * engine::ui::Image::kUnitsPerWorldUnit, s.nativeSize.x) << "native size";
        EXPECT_FLOAT_EQ(sprite->Size().y * engine::ui::Image::kUnitsPerWorldUnit, s.nativeSize.y);
        EXPECT_TRUE(art::PaintsSprite(s.name));
    }
    EXPECT_EQ(screens::UiArt::Sprite("ui/coin"), screens::UiArt::Sprite("ui/coin")) << "made once";
    for (const char* world : {"theme1_bg1", "theme1_bg2", "theme1_block_unlock", "item_padlock"})
        EXPECT_TRUE(art::PaintsSprite(world)) << world;
}

TEST(UiArtTable, ButtonsHaveAPressedLookAndShortOnesSmallerCorners) {
    const std::string green = screens::UiArt::ButtonName("green");
    ASSERT_NE(screens::UiArt::Pressed(green), nullptr);
    EXPECT_EQ(screens::UiArt::Pressed(green)->Name(), green + "_pressed");
    EXPECT_EQ(screens::UiArt::Pressed("ui/coin"), nullptr);
    // The medium button's borders are 68 + 68 across and 82 + 60 high.
    EXPECT_FLOAT_EQ(screens::UiArt::SliceScale(green, {600, 200}), 1.0f);
    EXPECT_FLOAT_EQ(screens::UiArt::SliceScale(green, {600, 71}), 0.5f);
    EXPECT_FLOAT_EQ(screens::UiArt::SliceScale(green, {68, 142}), 0.5f);
    EXPECT_FLOAT_EQ(screens::UiArt::SliceScale("ui/coin", {10, 10}), 1.0f);
}

// Every picture a screen shows, pressed or not, is one the art paints, and a "ui/..." one at
// the native size of the table (a misspelt name would draw nothing; a wrong size would put a
// sliced card's corners in the wrong place).
class ScreensArt : public menu_test::MenuFixture {
protected:
    // Every sprite of the World's UI now, by name, with the size it was made at.
    void Collect() {
        auto add = [&](const engine::SpritePtr& s) {
            if (s) sizes[s->Name()] = s->Size();
        };
        for (engine::ui::Image* image : t.world.FindObjectsOfType<engine::ui::Image>(true)) add(image->sprite);
        for (engine::ui::Selectable* control : t.world.FindObjectsOfType<engine::ui::Selectable>(true)) {
            add(control->pressedSprite);
            add(control->disabledSprite);
        }
        for (engine::ui::Toggle* toggle : t.world.FindObjectsOfType<engine::ui::Toggle>(true)) {
            add(toggle->onSprite);
            add(toggle->offSprite);
        }
        for (screens::SwitchToggle* s : t.world.FindObjectsOfType<screens::SwitchToggle>(true))
            for (const engine::SpritePtr& sprite : {s->backgroundOnImage, s->backgroundOffImage, s->handleImageOn, s->handleImageOff})
                add(sprite);
    }
    std::map<std::string, engine::Vector2> sizes;
};

TEST_F(ScreensArt, EveryPictureTheMenuAndTheGameShowIsPaintedAtTheTablesSize) {
    OpenMenu();
    Collect();
    // Each screen fills its pooled lists when it opens.
    for (const auto& [open, close] : {std::pair<const char*, const char*>{"mapBtn", "levelScreen/closeBtn"},
                                      {"settingBtn", "settingScreen/closeBtn"},
                                      {"skinBtn", "homeBtn"},
                                      {"menu/coinView", "shopScreen/backBtn"},
                                      {"libraryBtn", "libraryScreen/backBtn"}}) {
        SCOPED_TRACE(open);
        Tap(open, 1.0);
        Collect();
        Tap(close, 0.6);
    }
    t.world.LoadSceneNow("Game");
    t.Frames(30);
    Collect();
    ASSERT_GT(sizes.size(), 30u);
    for (const char* shown : {"ui/panel", "ui/slot", "ui/frame", "ui/button_green_medium_pressed", "ui/toggle_track_off", "ui/sparkles"})
        EXPECT_TRUE(sizes.count(shown)) << shown << " is on no screen";
    for (const auto& [name, size] : sizes) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(art::PaintsSprite(name));
        if (name.compare(0, 3, "ui/") != 0) continue;
        bool listed = false;
        for (const screens::UiArt::Entry& e : screens::UiArt::Entries())
            if (e.name == name) {
                listed = true;
                EXPECT_FLOAT_EQ(size.x * engine::ui::Image::kUnitsPerWorldUnit, e.nativeSize.x);
                EXPECT_FLOAT_EQ(size.y * engine::ui::Image::kUnitsPerWorldUnit, e.nativeSize.y);
            }
        EXPECT_TRUE(listed);
    }
}

}  // namespace
