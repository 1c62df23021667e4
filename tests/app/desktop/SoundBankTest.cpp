// The sound bank hands the mixer each clip's samples or stream: warmed clips made ahead on a worker
// are the same as clips made on the spot, handed over once, and a bank never waits for nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/desktop/SoundBank.h"
#include "engine/data/Resources.h"
#include "services/SoundList.h"

namespace {

using services::AudioType;

constexpr int kRate = 22050;

struct SoundBankTest : ::testing::Test {
    engine::Resources resources;
    engine::Result<services::SoundList> list = services::SoundList::Load(resources);

    const engine::AudioClip& ClipOf(AudioType type) const {
        for (const services::SoundListEntry& e : list->entries)
            if (e.sound.audioType == type) return *e.sound.clip;
        throw std::runtime_error("no such sound");
    }
};

TEST_F(SoundBankTest, WarmedClipsAreTheSameSamplesHandedOverOnce) {
    ASSERT_TRUE(list.ok()) << list.error();
    desktop::SoundBank cold = desktop::SoundBank::Load(resources);
    desktop::SoundBank warm = desktop::SoundBank::Load(resources);
    // Asked for at once: the music may still be on the worker, and the click comes after it.
    warm.Warm({AudioType::GameMusic1, AudioType::ClickCommon, AudioType::GameMusic1}, kRate);
    for (AudioType type : {AudioType::GameMusic1, AudioType::ClickCommon}) {
        SCOPED_TRACE(services::AudioTypeName(type));
        const engine::AudioClip& clip = ClipOf(type);
        const std::vector<float> expected = cold.Samples(clip, kRate);
        ASSERT_EQ(expected.size(), static_cast<size_t>(clip.lengthSeconds * kRate + 0.5f));
        EXPECT_EQ(warm.Samples(clip, kRate), expected);
        // Handed over, not kept: asked again (a second mixer buffer), it is made again, alike.
        EXPECT_EQ(warm.Samples(clip, kRate), expected);
    }
}

// What the mixer plays, from a warmed bank and a cold one: a music's stream at the same level (the
// worker found it), an effect's samples alike; asked for while the worker may still be on them.
TEST_F(SoundBankTest, WarmedSoundsPlayAsSoundsMadeOnTheSpot) {
    ASSERT_TRUE(list.ok()) << list.error();
    desktop::SoundBank cold = desktop::SoundBank::Load(resources);
    desktop::SoundBank warm = desktop::SoundBank::Load(resources);
    warm.Warm({AudioType::MenuMusic1, AudioType::HeroSlash, AudioType::GameMusic2}, kRate);
    for (AudioType type : {AudioType::GameMusic2, AudioType::HeroSlash, AudioType::MenuMusic1}) {
        SCOPED_TRACE(services::AudioTypeName(type));
        const engine::AudioClip& clip = ClipOf(type);
        const platform::ClipSound expected = cold.Sound(clip, kRate);
        const platform::ClipSound got = warm.Sound(clip, kRate);
        EXPECT_EQ(got.samples, expected.samples);
        ASSERT_EQ(static_cast<bool>(got.stream), static_cast<bool>(expected.stream));
        if (!expected.stream) {
            EXPECT_FALSE(expected.samples.empty());
            continue;
        }
        const std::unique_ptr<platform::SampleStream> a = expected.stream(), b = got.stream();
        ASSERT_TRUE(a && b);
        std::vector<float> heard(kRate), made(kRate);
        a->Read(heard.data(), heard.size());
        b->Read(made.data(), made.size());
        EXPECT_EQ(made, heard);
        EXPECT_GT(*std::max_element(heard.begin(), heard.end()), 0.05f) << "silent music compares equal to anything";
    }
}

TEST_F(SoundBankTest, AnotherRateOrLengthThanWarmedIsMadeAsAsked) {
    ASSERT_TRUE(list.ok()) << list.error();
    desktop::SoundBank bank = desktop::SoundBank::Load(resources);
    bank.Warm({AudioType::HeroMove}, kRate);
    engine::AudioClip clip = ClipOf(AudioType::HeroMove);
    EXPECT_EQ(bank.Samples(clip, kRate * 2).size(), static_cast<size_t>(clip.lengthSeconds * kRate * 2 + 0.5f));
    clip.lengthSeconds *= 2;
    EXPECT_EQ(bank.Samples(clip, kRate).size(), static_cast<size_t>(clip.lengthSeconds * kRate + 0.5f));
}

TEST_F(SoundBankTest, UnknownClipsAndAnEmptyBankGiveNothingWithoutWaiting) {
    desktop::SoundBank empty;
    empty.Warm({AudioType::GameMusic1}, kRate);  // nothing listed: no worker, nothing to wait for
    ASSERT_TRUE(list.ok()) << list.error();
    EXPECT_TRUE(empty.Samples(ClipOf(AudioType::GameMusic1), kRate).empty());

    desktop::SoundBank bank = desktop::SoundBank::Load(resources);
    bank.Warm({}, kRate);
    engine::AudioClip stranger;
    stranger.name = "not_in_the_list";
    stranger.lengthSeconds = 1;
    EXPECT_TRUE(bank.Samples(stranger, kRate).empty());
    EXPECT_FALSE(bank.Samples(ClipOf(AudioType::GameWin), kRate).empty());
}

TEST_F(SoundBankTest, ABankLeftWhileWarmingWaitsForItsWorker) {
    ASSERT_TRUE(list.ok()) << list.error();
    auto bank = std::make_unique<desktop::SoundBank>(desktop::SoundBank::Load(resources));
    bank->Warm({AudioType::GameMusic1, AudioType::GameMusic2}, kRate);
    bank.reset();  // under the sanitizers a worker outliving its bank would be caught here
    SUCCEED();
}

}  // namespace
