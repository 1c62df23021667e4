// The synthesised sounds: every authored entry plays at its length without clipping or offset,
// music loops join smoothly, effects start and end in silence, and bad descriptions say why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/SynthScoreParser.h"
#include "art/Synthesize.h"
#include "engine/data/Resources.h"
#include "services/SoundList.h"

namespace {

// Samples a second, so the 6 s loop below has 132300 of them. The pitch test uses 44100 instead.
constexpr int kRate = 22050;

// maxStep is the largest jump between neighbouring samples, the yardstick for how rough a loop's
// seam may be.
struct Stats {
    double peak = 0, mean = 0, rms = 0, maxStep = 0;
};

// The samples must not be empty, as the mean and the rms divide by their count. Sums are kept in
// double, so long music does not lose its small samples to rounding.
Stats StatsOf(const std::vector<float>& s) {
    Stats st;
    double sum = 0, energy = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        st.peak = std::max(st.peak, static_cast<double>(std::abs(s[i])));
        sum += s[i];
        energy += static_cast<double>(s[i]) * s[i];
        if (i > 0) st.maxStep = std::max(st.maxStep, static_cast<double>(std::abs(s[i] - s[i - 1])));
    }
    st.mean = sum / static_cast<double>(s.size());
    st.rms = std::sqrt(energy / static_cast<double>(s.size()));
    return st;
}

TEST(ArtSynthTest, EveryAuthoredSoundPlaysAtItsLengthCleanly) {
    const engine::Resources resources;
    const engine::Result<services::SoundList> list = services::SoundList::Load(resources);
    ASSERT_TRUE(list.ok()) << list.error();
    ASSERT_FALSE(list->entries.empty());
    for (const services::SoundListEntry& e : list->entries) {
        SCOPED_TRACE(e.sound.clip->name + ": " + e.synth);
        const float length = e.sound.clip->lengthSeconds;
        const engine::Result<std::vector<float>> r = art::TrySynthesize(e.synth, length, kRate);
        ASSERT_TRUE(r.ok()) << r.error();
        // The length is rounded, not cut: 0.06 s as a float is slightly less than 0.06, so times
        // 22050 it falls just short of 1323, and truncation would give 1322.
        ASSERT_EQ(r->size(), static_cast<size_t>(std::llround(static_cast<double>(length) * kRate)));
        const Stats st = StatsOf(*r);
        EXPECT_LE(st.peak, 0.9);
        // Guards against a silent result, which would pass the peak, offset and seam checks.
        EXPECT_GT(st.rms, 0.05) << "audible";
        EXPECT_LT(std::abs(st.mean), 0.01) << "no DC offset";
        if (e.sound.loop) {
            // The loop's seam is no rougher than the music itself.
            EXPECT_LE(std::abs(r->back() - r->front()), st.maxStep);
        } else {
            // An effect that begins or ends away from zero makes the speaker jump, which is heard
            // as a click.
            EXPECT_LT(std::abs(r->front()), 0.02) << "starts in silence";
            EXPECT_LT(std::abs(r->back()), 0.02) << "ends in silence";
        }
    }
}

TEST(ArtSynthTest, APitchPlaysAtItsFrequency) {
    struct Case {
        const char* synth;
        double hz;
    };
    const Case cases[] = {{"sine 440 1", 440}, {"sine A4 1", 440}, {"triangle C5 1", 523.25}, {"square Bb3 1", 233.08}, {"saw F#2 1", 92.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.synth);
        const std::vector<float> s = art::Synthesize(c.synth, 1, 44100);
        int rising = 0;
        // Counts upward zero crossings, one for each cycle of these waves. A sample of exactly 0
        // counts with the values below, so no crossing is missed or counted twice. A tenth of a
        // second is skipped at both ends, away from the fades.
        for (size_t i = 4410; i + 1 < s.size() - 4410; ++i) rising += s[i] <= 0 && s[i + 1] > 0;
        // The part counted lasts 0.8 s, so 440 Hz gives about 352 crossings. One crossing more or
        // less moves the result by 1.25 Hz, which the extra 2 Hz absorbs for low notes.
        EXPECT_NEAR(rising / 0.8, c.hz, c.hz * 0.03 + 2);
    }
}

TEST(ArtSynthTest, MusicFitsItsPhraseAWholeNumberOfTimes) {
    // Four beats at 120 bpm is 2 s: a 6 s loop holds it three times, so the second and third
    // passes match the first once the wrapped tails are the same.
    const std::vector<float> s = art::Synthesize("melody triangle C5 E5 G5 E5 bpm 120; bass sine C3 G3", 6, kRate);
    ASSERT_EQ(s.size(), static_cast<size_t>(6 * kRate));
    const size_t pass = 2 * kRate;
    double diff = 0;
    // Compares the second pass with the third. The last index read is 44099 + 88200 = 132299, the
    // final sample of the loop.
    for (size_t i = 0; i < pass; ++i) diff = std::max(diff, static_cast<double>(std::abs(s[i + pass] - s[i + 2 * pass])));
    EXPECT_LT(diff, 1e-3);
}

TEST(ArtSynthTest, BadDescriptionsSayWhatIsWrong) {
    struct Case {
        const char* synth;
        // A fragment that must occur somewhere in the message. Parts are split at semicolons and
        // numbered from 1.
        const char* error;
    };
    const Case cases[] = {
        {"", "nothing to play"},
        {"sqare 440 0.1", "part 1: unknown wave 'sqare'"},
        {"sine 440 0.1; sine H4 0.1", "part 2: bad pitch 'H4'"},
        {"sine 440", "a voice needs"},
        {"sine 440 -1", "bad length '-1'"},
        {"sine 440 0.1 decay", "'decay' needs a value"},
        {"sine 440 0.1 bpm 90", "belongs to melody voices"},
        {"melody sine C4 D4", "needs a 'bpm'"},
        {"melody sine - C4 bpm 90", "cannot come first"},
        {"melody sine C4 bpm 90; sine 440 0.1", "cannot be mixed"},
        {"melody noise C4 bpm 90", "unknown wave 'noise' for melody"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.synth);
        const engine::Result<std::vector<float>> r = art::TrySynthesize(c.synth, 1, kRate);
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error().find(c.error), std::string::npos) << r.error();
        // The forgiving entry point plays silence of the asked length instead.
        const std::vector<float> silent = art::Synthesize(c.synth, 1, kRate);
        // Length is checked before the level, so the mixer still gets a full second to play from a
        // bad description.
        ASSERT_EQ(silent.size(), static_cast<size_t>(kRate));
        EXPECT_EQ(*std::max_element(silent.begin(), silent.end()), 0.0f);
    }
    // A good description still fails when the length or the rate is zero.
    EXPECT_FALSE(art::TrySynthesize("sine 440 0.1", 0, kRate).ok());
    EXPECT_FALSE(art::TrySynthesize("sine 440 0.1", 1, 0).ok());
    // No samples fit a negative length, so here the forgiving call returns nothing instead of
    // silence.
    EXPECT_TRUE(art::Synthesize("sine 440 0.1", -1, kRate).empty());
}

TEST(ArtSynthTest, NoteNamesAndHoldsParse) {
    float hz = 0;
    ASSERT_TRUE(art::SynthScoreParser::ParsePitch("C4", hz));
    // C4 lies nine semitones below A4: 440 * 2^(-9/12) = 261.63. Bb5 lies thirteen above it: 440 *
    // 2^(13/12) = 932.33.
    EXPECT_NEAR(hz, 261.63, 0.01);
    ASSERT_TRUE(art::SynthScoreParser::ParsePitch("Bb5", hz));
    EXPECT_NEAR(hz, 932.33, 0.01);
    // Rejects a missing octave, one of two digits, an unknown letter or sign, and plain
    // frequencies that are too low or too high.
    for (const char* bad : {"", "H2", "C", "C10", "C#", "0", "30000", "Cx4"}) EXPECT_FALSE(art::SynthScoreParser::ParsePitch(bad, hz)) << bad;
    const engine::Result<art::SynthScore> r = art::SynthScoreParser::Parse("melody sine C4 - . E4 bpm 100");
    ASSERT_TRUE(r.ok()) << r.error();
    ASSERT_EQ(r->phrases.size(), 1u);
    const art::SynthPhrase& p = r->phrases[0];
    // The dash lengthens C4 to two beats and the dot is a rest, stored as a note of 0 Hz. Four
    // beats thus become three notes of 2, 1 and 1.
    EXPECT_EQ(p.beats, 4);
    ASSERT_EQ(p.notes.size(), 3u);
    EXPECT_EQ(p.notes[0].beats, 2);
    EXPECT_EQ(p.notes[1].hz, 0);
}

}  // namespace
