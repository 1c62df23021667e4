// Skin names of hero skins, and showing a skeleton on a figure.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "services/SkeletonHelper.h"
#include "support/TestWorld.h"

using namespace engine;
using progress::PlayerType;
using services::SkeletonHelper;

namespace {

// The values on either side of the change matter most: 9 is padded to "09", while 10 already has
// two digits and stays "10".
TEST(SkeletonHelperTest, SkinNamesAreTwoDigitsUpToNineAndPlainDecimalsAfter) {
    const std::pair<int, const char*> cases[] = {{0, "00"}, {1, "01"}, {4, "04"}, {9, "09"}, {10, "10"}, {12, "12"}};
    for (const auto& [value, name] : cases)
        EXPECT_EQ(SkeletonHelper::GetSkinNameByPlayerType(static_cast<PlayerType>(value)), name) << value;
}

// The figure starts with the other skeleton, looping "attack" in the skin "red". Each of these
// differs from what most loads ask for, so state left over from before the load can be told from
// state set by it.
class SkeletonHelperFigureTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto heroData = t.world.Animation().LoadSkeleton(t.world.GetResources(), "skeletons/hero.json");
        const auto otherData = t.world.Animation().LoadSkeleton(t.world.GetResources(), "skeletons/test_figure.json");
        // Stops here if either file fails to load, because the results are dereferenced right
        // after.
        ASSERT_TRUE(heroData && otherData) << heroData.error() << otherData.error();
        hero = *heroData;
        other = *otherData;
        t.BuildScene([this](World& w) {
            figure = w.CreateObject("Figure")->AddBehaviour<SkeletonAnimation>();
            figure->skeletonData = other;
            figure->loop = true;
            figure->SetAnimationName("attack");
        });
        // The skin that must be gone in the empty skin test.
        figure->SetSkin("red");
    }
    testing_support::TestWorld t;
    std::shared_ptr<const SkeletonData> hero, other;
    Ref<SkeletonAnimation> figure;
};

// Ties the range of player types, both ends included, to the skins in hero.json: a type added
// without a matching skin in the content should fail here.
TEST_F(SkeletonHelperFigureTest, EveryHeroSkinNameDressesTheHeroFigure) {
    for (int v = progress::PlayerTypeFirst; v <= progress::PlayerTypeLast; ++v) {
        const std::string skin = SkeletonHelper::GetSkinNameByPlayerType(static_cast<PlayerType>(v));
        SkeletonHelper::LoadSkeleton(hero, figure.Get(), "idle", true, skin);
        EXPECT_EQ(figure->Skeleton().SkinName(), skin);
    }
}

// Checks that the load leaves a running animation on track 0 and nothing on track 1.
TEST_F(SkeletonHelperFigureTest, LoadingReplacesTheSkeletonAndStartsTheAnimationOnTrackZero) {
    SkeletonHelper::LoadSkeleton(hero, figure.Get(), "victory", false, "03");
    EXPECT_EQ(figure->Skeleton().Data(), hero.get());
    const auto entry = figure->AnimationState().GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->AnimationName(), "victory");
    // SetUp turned the figure's loop flag on, so a false here has to come from the argument.
    EXPECT_FALSE(entry->Loop());
    EXPECT_EQ(figure->AnimationState().GetCurrent(1), nullptr);
    // Lets time pass to show that the entry is being played and not merely set.
    t.Advance(0.2);
    EXPECT_GT(entry->TrackTime(), 0.0);
}

// Reloads the same skeleton data the figure already has, so the old skin would still be a valid
// one and has to be dropped by the load itself.
TEST_F(SkeletonHelperFigureTest, AnEmptySkinLeavesTheDefaultSkinNotThePreviousOne) {
    SkeletonHelper::LoadSkeleton(other, figure.Get(), "idle", true, "");
    EXPECT_EQ(figure->Skeleton().SkinName(), "");
    EXPECT_TRUE(figure->AnimationState().GetCurrent(0)->Loop());
}

// Without a figure there is nothing to do. Without data the figure is left invalid, and the frame
// afterwards checks that the world can still update it in that state.
TEST_F(SkeletonHelperFigureTest, ANullFigureOrNullDataIsSafe) {
    SkeletonHelper::LoadSkeleton(hero, nullptr, "idle", true, "01");
    SkeletonHelper::LoadSkeleton(nullptr, figure.Get(), "idle", true, "01");
    EXPECT_FALSE(figure->Valid());
    t.Frame();
}

}  // namespace
