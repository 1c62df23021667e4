// Music made as it plays is the loop Synthesize makes whole: every authored loop and a few that
// stress the seams (a tail longer than the loop's rest, an echo longer than half the loop), read in
// uneven blocks over more than two passes, sample for sample. And what is not music says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/MusicStream.h"
#include "art/Synthesize.h"
#include "engine/data/Resources.h"
#include "services/SoundList.h"

namespace {

constexpr int kRate = 22050;

struct Music {
    std::string name, synth;
    float seconds;
};

std::vector<Music> MusicToCompare() {
    std::vector<Music> music = {
        // Held notes whose tails run far past the loop's end, into its start.
        {"long tails", "melody sine A4 - - - C5 - - - bpm 240; bass triangle A2 - - -", 1.0f},
        // One beat a loop: the echo comes most of a loop late, its second repeat more than a loop,
        // and the note itself sounds on into its own next start.
        {"slow echo", "melody square C5 bpm 50", 0.7f},
        {"rests only but one", "melody saw . . . G4 bpm 120", 2.0f},
    };
    const engine::Resources resources;
    const engine::Result<services::SoundList> list = services::SoundList::Load(resources);
    if (!list) return music;  // the test below says the list was not read
    for (const services::SoundListEntry& e : list->entries)
        if (e.sound.loop && e.sound.clip) music.push_back({e.sound.clip->name, e.synth, e.sound.clip->lengthSeconds});
    return music;
}

TEST(MusicStreamTest, ReadInBlocksItIsTheWholeLoopPassAfterPass) {
    const std::vector<Music> music = MusicToCompare();
    ASSERT_GE(music.size(), 5u) << "the sound list's music was not read";
    for (const Music& m : music) {
        SCOPED_TRACE(m.name);
        const engine::Result<std::vector<float>> whole = art::TrySynthesize(m.synth, m.seconds, kRate);
        ASSERT_TRUE(whole.ok()) << whole.error();
        std::string error;
        const std::optional<double> gain = art::MusicStream::LoopGain(m.synth, m.seconds, kRate, &error);
        ASSERT_TRUE(gain) << error;
        std::unique_ptr<art::MusicStream> stream = art::MusicStream::Open(m.synth, m.seconds, kRate, *gain, &error);
        ASSERT_TRUE(stream) << error;
        ASSERT_EQ(stream->LoopLength(), whole->size());
        const size_t total = whole->size();
        std::vector<float> heard(total * 2 + total / 3);
        // Uneven blocks, none a divisor of the loop, so block edges fall everywhere.
        const size_t blocks[] = {1, 777, 4096, 13, 2500};
        for (size_t at = 0, b = 0; at < heard.size(); ++b) {
            const size_t n = std::min(blocks[b % 5], heard.size() - at);
            stream->Read(heard.data() + at, n);
            at += n;
        }
        size_t worst = 0;
        double worstError = 0;
        for (size_t i = 0; i < heard.size(); ++i) {
            const double e = std::abs(static_cast<double>(heard[i]) - (*whole)[i % total]);
            if (e > worstError) worstError = e, worst = i;
        }
        EXPECT_LT(worstError, 1e-5) << "at sample " << worst << " (pass " << worst / total << ")";
        float peak = 0;
        for (float s : heard) peak = std::max(peak, std::abs(s));
        EXPECT_NEAR(peak, art::kPeakLevel, 1e-4);
    }
}

TEST(MusicStreamTest, EffectsAndBadDescriptionsAreNotStreams) {
    struct Case {
        std::string synth;
        float seconds;
        int rate;
    };
    const Case cases[] = {
        {"square 1320>990 0.06 decay 0.05", 0.06f, kRate},  // an effect: made whole, not streamed
        {"melody kazoo C5 bpm 120", 1, kRate},
        {"melody sine C5 bpm 120", 0, kRate},
        {"melody sine C5 bpm 120", 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.synth);
        std::string error;
        EXPECT_FALSE(art::MusicStream::LoopGain(c.synth, c.seconds, c.rate, &error));
        EXPECT_FALSE(error.empty());
        error.clear();
        EXPECT_FALSE(art::MusicStream::Open(c.synth, c.seconds, c.rate, 1, &error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
