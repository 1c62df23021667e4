// The menu's sprites: every one the screens name is one the art library paints, at the size it
// paints it for (a sliced card painted at another size would put its corners in the wrong place).
#include <gtest/gtest.h>

#include "art/MenuArtPainter.h"
#include "art/PaintSprite.h"
#include "screens/MenuArt.h"

namespace {

TEST(MenuArt, EveryMenuSpriteIsPaintedAtTheSizeTheScreensGiveIt) {
    for (const auto& [name, size] : art::MenuArtPainter::Names()) {
        SCOPED_TRACE(name);
        const engine::SpritePtr sprite = screens::MenuArt::Sprite(name);
        EXPECT_FLOAT_EQ(sprite->Size().x, size.x);
        EXPECT_FLOAT_EQ(sprite->Size().y, size.y);
        EXPECT_TRUE(art::PaintsSprite(name));
        const engine::ui::Border b = screens::MenuArt::SliceOf(name);
        // the corners of a sliced picture fit inside it
        EXPECT_LE(b.left + b.right, size.x * 100);
        EXPECT_LE(b.top + b.bottom, size.y * 100);
    }
    EXPECT_EQ(screens::MenuArt::Sprite("menu_coin"), screens::MenuArt::Sprite("menu_coin")) << "made once";
    for (const char* world : {"theme1_bg1", "theme1_bg2", "theme1_block_unlock", "item_padlock"})
        EXPECT_TRUE(art::PaintsSprite(world)) << world;
}

}  // namespace
