// Toggles: notices only on a change, the click flips, the on/off look.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Toggle.h"

namespace ui_test {
namespace {

// Sets and taps a toggle while a listener records each notice, checking that the value, the sprite
// and the checkmark move together and that a notice comes only with a real change.
TEST(ToggleTest, NoticesOnlyWhenTheValueChanges) {
    UiFixture f;
    auto on = engine::Sprite::Create("toggleOn", {1.2f, 0.6f});
    auto off = engine::Sprite::Create("toggleOff", {1.2f, 0.6f});
    engine::ui::Toggle* t = engine::ui::UiBuilder::CreateToggle("musicToggle", f.Root(), on, off, {240, 120}, true);
    engine::SceneObject* mark = f.t.world.CreateObject("mark", t->OwnerPtr());
    t->checkmark = mark;
    std::vector<bool> heard;
    t->AddListener([&](bool v) { heard.push_back(v); });
    auto* image = t->Owner().GetBehaviour<engine::ui::Image>();

    t->SetIsOn(true);
    EXPECT_TRUE(heard.empty()) << "already on: no notice";
    f.Tap({540, 960});
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FALSE(heard[0]);
    EXPECT_EQ(image->sprite, off);
    t->SetIsOn(false);
    EXPECT_EQ(heard.size(), 1u);
    // Changes the value and the look but tells no listener. The toggle is on again after this, so
    // the next SetIsOn(false) is a change and adds the second false.
    t->SetIsOnWithoutNotify(true);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(image->sprite, on);
    EXPECT_TRUE(mark->ActiveSelf());
    t->SetIsOn(false);
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));
    EXPECT_FALSE(mark->ActiveSelf());
    f.Tap({540, 960});
    EXPECT_EQ(heard, (std::vector<bool>{false, false, true}));
    // Only the count is checked here: it stays at 3.
    t->SetInteractable(false);
    f.Tap({540, 960});
    EXPECT_EQ(heard.size(), 3u) << "a disabled toggle ignores taps";
}

}  // namespace
}  // namespace ui_test
