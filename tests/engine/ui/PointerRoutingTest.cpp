// Who a press belongs to: hit order across canvases and siblings, what is never hit, clicks only
// on release over the pressed button, modal blockers, and the world pointer seeing only the rest.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ModalBlocker.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace ui_test {
namespace {

using engine::ui::Button;
using engine::ui::UiBuilder;

// Taps and drags go through a headless world, and the counters tied to each button show who
// received them. A press goes to the topmost control able to take it, and that control then owns
// the gesture until the release, even if the pointer leaves it. Whatever no control takes reaches
// the world's own pointer. The fixture's verbs each run a frame, so results can be read straight
// after them. Counters run on from tap to tap, which is why some are set back to 0 midway.
TEST(PointerRouting, TheTopmostHitWinsByCanvasOrderThenChildOrder) {
    UiFixture f;
    int under = 0, over = 0, top = 0;
    f.AddButton("under", f.Root(), {540, 960}, {400, 400}, &under);
    f.AddButton("over", f.Root(), {540, 960}, {400, 400}, &over);
    f.Tap({540, 960});
    EXPECT_EQ(over, 1) << "the later sibling lies on top";
    EXPECT_EQ(under, 0);

    over = 0;
    f.Root()->FindChild("over")->SetAsFirstSibling();
    f.Tap({540, 960});
    EXPECT_EQ(under, 1) << "moved to first, it lies beneath";
    EXPECT_EQ(over, 0);

    // A second canvas with a higher sorting order lies above the first whatever its creation order.
    engine::ui::Canvas* popup = UiBuilder::CreateCanvas(f.t.world, "Popup", 5);
    // A 100 square around the tap point, well inside the 400 square buttons, so canvas order alone
    // decides who gets the press.
    f.AddButton("popupBtn", popup->OwnerPtr(), {540, 960}, {100, 100}, &top);
    under = 0;
    f.Tap({540, 960});
    EXPECT_EQ(top, 1);
    EXPECT_EQ(under, 0);
    // `over` was moved to first, so `under` is now the upper button on the main canvas and gets
    // the press the popup loses.
    popup->sortingOrder = -1;
    f.Tap({540, 960});
    EXPECT_EQ(top, 1) << "sorted below, it is covered";
    EXPECT_EQ(under, 1);
}

// A row spoils the upper button in one way, then the same tap is made. Two counts are checked
// because a button that swallowed the press without clicking would also read 0; only the lower
// count of 1 shows that the press went on down.
TEST(PointerRouting, InactiveInvisibleAndNonInteractableControlsAreNeverHit) {
    struct Case {
        const char* what;
        std::function<void(Button&)> spoil;
    };
    const Case cases[] = {
        {"inactive", [](Button& b) { b.Owner().SetActive(false); }},
        {"inactive parent", [](Button& b) { b.Owner().Parent()->SetActive(false); }},
        {"transparent", [](Button& b) { b.Owner().GetBehaviour<engine::ui::Image>()->SetAlpha(0); }},
        {"image disabled", [](Button& b) { b.Owner().GetBehaviour<engine::ui::Image>()->SetEnabled(false); }},
        {"not interactable", [](Button& b) { b.SetInteractable(false); }},
        {"filter ignore", [](Button& b) { b.Owner().GetBehaviour<engine::ui::RectTransform>()->mouseFilter = engine::ui::MouseFilter::Ignore; }},
        {"outside its parent's mask",
         [](Button& b) {
             auto* holder = b.Owner().Parent()->GetBehaviour<engine::ui::RectTransform>();
             holder->Owner().AddBehaviour<engine::ui::RectMask>();
             holder->Place({0.5f, 0.5f}, {0, 600}, {100, 100});
         }},
    };
    for (const Case& c : cases) {
        // Spoiling is not undone, so each row starts from a new world.
        UiFixture f;
        int beneath = 0, spoiled = 0;
        f.AddButton("beneath", f.Root(), {540, 960}, {600, 600}, &beneath);
        // The button gets a holder of its own, so that a row can switch off the parent without
        // taking `beneath`, which hangs from the root, along with it.
        engine::ui::RectTransform* holder = UiBuilder::CreateRect("holder", f.Root(), {1080, 1920});
        holder->Stretch();
        Button* b = f.AddButton("spoiled", holder->OwnerPtr(), {540, 960}, {300, 300}, &spoiled);
        b->Owner().GetBehaviour<engine::ui::RectTransform>()->anchorMin = {0, 0};
        c.spoil(*b);
        f.Tap({540, 960});
        EXPECT_EQ(spoiled, 0) << c.what;
        EXPECT_EQ(beneath, 1) << c.what << ": the press falls through to what lies beneath";
    }
}

// The press fixes the button, and the release only asks whether the pointer is over that same one.
// `a` covers 200..400 across and `b` 700..900, both 860..1060 high, so x 800 is on `b` and (310,
// 950) is back on `a`.
TEST(PointerRouting, AClickNeedsPressAndReleaseOnTheSameButton) {
    UiFixture f;
    int a = 0, b = 0;
    Button* btnA = f.AddButton("a", f.Root(), {300, 960}, {200, 200}, &a);
    f.AddButton("b", f.Root(), {800, 960}, {200, 200}, &b);

    f.Press({300, 960});
    EXPECT_TRUE(btnA->IsPressed()) << "pressed look while held";
    EXPECT_EQ(a, 0) << "nothing on the press itself";
    f.MoveTo({800, 960});
    EXPECT_FALSE(btnA->IsPressed()) << "the look follows the finger off the button";
    f.Release();
    EXPECT_EQ(a, 0) << "released over another button";
    EXPECT_EQ(b, 0) << "and that one was never pressed";

    f.Press({300, 960});
    f.MoveTo({800, 960});
    f.MoveTo({310, 950});
    EXPECT_TRUE(btnA->IsPressed());
    f.Release();
    EXPECT_EQ(a, 1) << "back over it before the release";

    f.Drag({300, 960}, {600, 1500});
    EXPECT_EQ(a, 1) << "released over nothing";
    EXPECT_EQ(f.Ui().LastPress().pressed, "a");
    EXPECT_EQ(f.Ui().LastPress().clicked, "");

    // Removed listeners are gone; a button made non-interactable mid-press gives no click.
    btnA->RemoveAllListeners();
    f.Tap({300, 960});
    EXPECT_EQ(a, 1);
    // The counter goes back on first, so that the unchanged 1 below comes from the button being
    // switched off and not from a missing listener.
    btnA->AddListener([&] { ++a; });
    f.Press({300, 960});
    btnA->SetInteractable(false);
    f.Release();
    EXPECT_EQ(a, 1);
}

// The screen is made after the HUD button, so as the later sibling it lies above it and its
// blocker catches the tap. `btnNext` is the screen's child, lies above the blocker and is hit
// first.
TEST(PointerRouting, AModalBlockerTakesEveryPressButWhatLiesAboveIt) {
    UiFixture f;
    int hud = 0, ok = 0;
    f.AddButton("homeBtn", f.Root(), {100, 1800}, {150, 150}, &hud);
    engine::ui::RectTransform* screen = UiBuilder::CreateRect("winScreen", f.Root());
    screen->fillScreen = true;
    screen->Stretch();
    screen->Owner().AddBehaviour<engine::ui::ModalBlocker>();
    f.AddButton("btnNext", screen->OwnerPtr(), {540, 600}, {300, 120}, &ok);

    f.Tap({100, 1800});
    EXPECT_EQ(hud, 0) << "the HUD beneath the screen is blocked";
    EXPECT_TRUE(f.Ui().LastPress().taken);
    f.Tap({540, 600});
    EXPECT_EQ(ok, 1) << "the screen's own button works";

    screen->Owner().SetActive(false);
    f.Tap({100, 1800});
    EXPECT_EQ(hud, 1);
}

TEST(PointerRouting, TheWorldPointerSeesOnlyPressesNoControlTook) {
    UiFixture f;
    int clicks = 0;
    f.AddButton("btn", f.Root(), {540, 960}, {200, 200}, &clicks);
    engine::ui::Text* label = UiBuilder::CreateText("label", f.Root(), "Level 1", 60, {800, 200});
    (void)label;
    bool sawPress = false, sawHold = false, sawRelease = false;
    // The flags describe a single frame, so they are gathered over the whole gesture; one stray
    // frame is enough to fail the check.
    auto record = [&] {
        const engine::PointerState& p = f.t.world.Pointer();
        sawPress |= p.pressed;
        sawHold |= p.held;
        sawRelease |= p.released;
    };
    f.t.platform.PointerDownScreen({540, 960});
    f.t.Frame();
    record();
    // The button reaches down to 860, so the moves to 760, 660 and 560 are off it, yet the world
    // must still see nothing.
    for (int i = 0; i < 5; ++i) {
        f.t.platform.PointerMoveScreen({540, 960 - 100.0f * i});
        f.t.Frame();
        record();
    }
    f.t.platform.PointerUp();
    f.t.Frame();
    record();
    EXPECT_FALSE(sawPress || sawHold || sawRelease) << "the whole gesture belonged to the button";
    EXPECT_TRUE(f.t.world.RawPointer().released) << "the platform's pointer is untouched";

    // A press on a plain text (a label lets presses through) and on empty canvas reaches the world.
    for (Vector2 at : {Vector2{540, 1060}, Vector2{100, 100}}) {
        f.t.platform.PointerDownScreen(at);
        f.t.Frame();
        EXPECT_TRUE(f.t.world.Pointer().pressed);
        f.t.platform.PointerUp();
        f.t.Frame();
        EXPECT_TRUE(f.t.world.Pointer().released);
    }
}

TEST(PointerRouting, FindResolvesNamesAndPathsToShownControls) {
    UiFixture f;
    engine::ui::RectTransform* win = UiBuilder::CreateRect("winScreen", f.Root());
    engine::ui::RectTransform* lose = UiBuilder::CreateRect("loseScreen", f.Root());
    Button* winBack = f.AddButton("backBtn", win->OwnerPtr(), {0, 0}, {100, 100}, nullptr);
    Button* loseBack = f.AddButton("backBtn", lose->OwnerPtr(), {0, 0}, {100, 100}, nullptr);
    EXPECT_EQ(f.Ui().Find("winScreen/backBtn"), winBack->Owner().GetBehaviour<engine::ui::RectTransform>());
    EXPECT_EQ(f.Ui().Find("loseScreen/backBtn"), loseBack->Owner().GetBehaviour<engine::ui::RectTransform>());
    // Both screens hold a `backBtn`; the bare name goes to the one under the later sibling. Once
    // that screen is hidden the name passes to the other, while the full path finds nothing.
    EXPECT_EQ(f.Ui().Find("backBtn"), loseBack->Owner().GetBehaviour<engine::ui::RectTransform>()) << "topmost";
    lose->Owner().SetActive(false);
    EXPECT_EQ(f.Ui().Find("backBtn"), winBack->Owner().GetBehaviour<engine::ui::RectTransform>());
    EXPECT_EQ(f.Ui().Find("loseScreen/backBtn"), nullptr);
    EXPECT_EQ(f.Ui().Find("nothing"), nullptr);
}

}  // namespace
}  // namespace ui_test
