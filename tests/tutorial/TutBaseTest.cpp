// The overlay on its own: typing in real time whatever the time scale, the next button's two
// taps, a dialogue replacing another, and the ring and hand resting or sweeping.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"
#include "tutorial/HandAnimator.h"
#include "tutorial/TutBase.h"

namespace {

using engine::ui::UiBuilder;

struct OverlayPeer : tutorial::TutBase {
    using TutBase::ShowFocusMove;
};

// Lesson 1: thirteen words when split at its spaces (so typed out after 13 × 0.07 = 0.91 s).
const std::string kLesson1 = "Hold and drag hero's tower up or down to move hero to enemy";

class TutBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.BuildScene([this](engine::World& w) {
            engine::SceneObject* focus = w.CreateObject("focus");
            focus->SetActive(false);
            engine::SceneObject* hand = w.CreateObject("hand");
            hand->AddBehaviour<tutorial::HandAnimator>();
            w.CreateObject("handSprite", hand);
            hand->SetActive(false);
            engine::ui::Canvas* canvas = UiBuilder::CreateCanvas(w, "Canvas");
            engine::ui::Button* next = UiBuilder::CreateButton("btnNext", canvas->OwnerPtr(), nullptr, {900, 300});
            engine::ui::Text* text = UiBuilder::CreateText("txtDialog", next->OwnerPtr(), "", 50, {800, 200});
            next->Owner().SetActive(false);
            tut = w.CreateObject("Overlay")->AddBehaviour<OverlayPeer>();
            tut->hand = hand;
            tut->focus = focus;
            tut->btnNext = next;
            tut->txtDialog = text;
        });
        t.Frame();
    }
    // The next button pressed and released where it is, as a finger would.
    void TapNext() {
        ASSERT_TRUE(tut->btnNext->Owner().ActiveSelf());
        t.world.Ui().Layout();
        const engine::ui::UiRect r = UiBuilder::RectOf(tut->btnNext->OwnerPtr())->ScreenRect();
        t.platform.PointerDownScreen({(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2});
        t.Frame();
        t.platform.PointerUp();
        t.Frame();
    }
    int Words() const {
        const std::string shown = tut->ShownText();
        if (shown.empty()) return 0;
        int n = 1;
        for (char c : shown) n += c == ' ';
        return n - (shown.back() == ' ' ? 1 : 0);
    }

    testing_support::TestWorld t;
    OverlayPeer* tut = nullptr;
};

// A word every 0.07 s of real time: frozen game time or fast, the same frames show the same text.
TEST_F(TutBaseTest, TypesWordByWordInRealTimeWhateverTheTimeScale) {
    for (const float scale : {0.0f, 1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        t.world.SetTimeScale(scale);
        t.Frame();
        tut->ShowText(kLesson1, {});
        EXPECT_TRUE(tut->IsInShowText());
        EXPECT_EQ(Words(), 1);
        t.Frames(25);  // 0.417 s: words 0 to 5 are due
        EXPECT_EQ(Words(), 6);
        t.Frames(25);  // 0.833 s
        EXPECT_EQ(Words(), 12);
        t.Frames(4);  // 0.9 s: the last word is up (0.84 s), the text is not done yet (0.91 s)
        EXPECT_EQ(tut->ShownText(), kLesson1);
        EXPECT_FALSE(tut->TextDone());
        t.Frames(1);  // 0.917 s
        EXPECT_TRUE(tut->TextDone());
        tut->HideText();
    }
}

// A long frame (a hitch) shows every word that fell due in it; the total time stays the same.
TEST_F(TutBaseTest, ALongFrameCatchesTheTypingUp) {
    tut->ShowText(kLesson1, {});
    t.Frame(0.5);
    EXPECT_EQ(Words(), 8);  // words 0 to 7 are due by 0.5 s
    t.Frame(0.45);  // 0.95 s
    EXPECT_TRUE(tut->TextDone());
}

TEST_F(TutBaseTest, OneTapCompletesTheTextTheNextClosesItAndRunsTheFollowUp) {
    int followed = 0;
    tut->ShowText(kLesson1, [&] { ++followed; });
    t.Frames(3);
    TapNext();
    EXPECT_TRUE(tut->IsInShowText());
    EXPECT_EQ(tut->ShownText(), kLesson1);
    EXPECT_EQ(followed, 0);
    TapNext();
    EXPECT_FALSE(tut->IsInShowText());
    EXPECT_EQ(tut->ShownText(), "");
    EXPECT_EQ(followed, 1);
    // Closed, the button is hidden: a press there reaches nothing of the overlay.
    t.world.Ui().Layout();
    EXPECT_EQ(t.world.Ui().Find("btnNext"), nullptr);
}

TEST_F(TutBaseTest, ASecondDialogueDropsTheFirstsFollowUp) {
    int first = 0, second = 0;
    tut->ShowText(kLesson1, [&] { ++first; });
    t.Frames(10);
    tut->ShowText("Two words", [&] { ++second; });
    EXPECT_EQ(tut->ShownText(), "Two ");
    t.Frames(12);
    EXPECT_TRUE(tut->TextDone());
    EXPECT_EQ(tut->ShownText(), "Two words");
    TapNext();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(TutBaseTest, TwoSpacesInARowTypeAnEmptyWordAndTheTextEndsAsGiven) {
    tut->ShowText("a  b", {});
    t.Frames(30);
    EXPECT_TRUE(tut->TextDone());
    EXPECT_EQ(tut->ShownText(), "a  b");
}

TEST_F(TutBaseTest, TheHandSweepsAcrossTheSpotOnceASecondAndRestartsWhenShownAgain) {
    t.world.SetTimeScale(0);  // real time, like everything of the overlay
    const engine::Vector3 spot{1, 2, 0};
    tut->ShowFocusMove(spot, 0, {}, true);
    ASSERT_TRUE(tut->focus->ActiveSelf());
    ASSERT_TRUE(tut->hand->ActiveSelf());
    EXPECT_FLOAT_EQ(tut->focus->Position().x, 1);
    EXPECT_FLOAT_EQ(tut->hand->Position().y, 0.5f);  // starts 1.5 below
    EXPECT_FALSE(tut->hand->GetBehaviour<tutorial::HandAnimator>()->Enabled());
    t.Frames(30);
    const float halfway = tut->hand->Position().y;
    EXPECT_GT(halfway, 0.5f);
    EXPECT_LT(halfway, 3.5f);
    t.Frames(29);
    EXPECT_GT(tut->hand->Position().y, halfway);  // near the top, 1.5 above
    t.Frames(2);
    EXPECT_LT(tut->hand->Position().y, halfway);  // and from the start again
    // Shown again downward: the sweep starts over from its new start point, alone.
    tut->ShowFocusMove(spot, 0, {}, false);
    EXPECT_FLOAT_EQ(tut->hand->Position().y, 3.5f);
    t.Frames(30);
    EXPECT_LT(tut->hand->Position().y, 3.5f);
    EXPECT_GT(tut->hand->Position().y, 0.5f);
    tut->HideFocus();
    EXPECT_FALSE(tut->focus->ActiveSelf());
    EXPECT_FALSE(tut->hand->ActiveSelf());
    const float left = tut->hand->Position().y;
    t.Frames(30);
    EXPECT_FLOAT_EQ(tut->hand->Position().y, left);  // the sweep is over
}

TEST_F(TutBaseTest, ARestingFocusComesAfterAFifthOfASecondWithTheHandsOwnAnimation) {
    tut->HideFocus();  // nothing shown: nothing changes
    EXPECT_FALSE(tut->FocusShown());
    tut->ShowFocus({-1, 1, 0}, 30, {}, true);
    t.Frames(6);
    EXPECT_FALSE(tut->focus->ActiveSelf());
    t.Frames(8);
    ASSERT_TRUE(tut->focus->ActiveSelf());
    ASSERT_TRUE(tut->hand->ActiveSelf());
    EXPECT_FLOAT_EQ(tut->hand->Rotation(), 30);
    EXPECT_FLOAT_EQ(tut->hand->Position().x, -1);
    // The drawn hand presses in and out by itself while the hand rests.
    float lowest = 0;
    for (int i = 0; i < 60; ++i) {
        t.Frame();
        lowest = std::min(lowest, tut->hand->Children().front()->LocalPosition().y);
    }
    EXPECT_LT(lowest, -0.05f);
    tut->ShowFocus({0, 0, 0}, 0, {}, false);
    t.Frames(14);
    EXPECT_TRUE(tut->focus->ActiveSelf());
    EXPECT_FALSE(tut->hand->ActiveSelf());
}

TEST_F(TutBaseTest, ResetAllEffectStopsTheTypingAndHidesTheHand) {
    tut->ShowFocusMove({0, 0, 0}, 0, {}, true);
    tut->ShowText(kLesson1, {});
    tut->ResetAllEffect();
    t.Frames(60);
    EXPECT_EQ(Words(), 1);
    EXPECT_FALSE(tut->hand->ActiveSelf());
    EXPECT_TRUE(tut->IsInShowText());
    // A tap still shows the whole text at once, and the next closes it.
    TapNext();
    EXPECT_EQ(tut->ShownText(), kLesson1);
    TapNext();
    EXPECT_FALSE(tut->IsInShowText());
}

TEST_F(TutBaseTest, SetSkipActionReplacesTheFollowUp) {
    int original = 0, skip = 0;
    tut->ShowText("Hi", [&] { ++original; });
    tut->SetSkipAction([&] { ++skip; });
    t.Frames(10);
    TapNext();
    EXPECT_EQ(original, 0);
    EXPECT_EQ(skip, 1);
}

}  // namespace
