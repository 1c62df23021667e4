// Audio sources over the silent mixer: play, stop, loop, one-shots and what silences them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentMixer.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Plays sounds through a mixer that keeps count of its voices and logs what was played, so the
// rules of playback can be read back as numbers. The fixture gives the world that mixer and builds
// an empty scene, and a helper puts one source on an object of its own. Tests start and stop the
// source, move time on with the world's clock, then compare the source's own answer with the
// mixer's voice count. Clips here carry only a name and a length.
std::shared_ptr<const AudioClip> Clip(const std::string& name, float seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->lengthSeconds = seconds;
    return c;
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.world.SetMixer(&mixer);
        t.BuildScene([](World&) {});
    }
    void TearDown() override { t.world.SetMixer(nullptr); }

    AudioSource* Source(std::shared_ptr<const AudioClip> clip, bool playOnAwake = false) {
        SceneObject* o = t.world.CreateObject("speaker");
        // Kept inactive until clip and playOnAwake are set, so that the activation below is the
        // moment the source wakes with both in place.
        o->SetActive(false);
        auto* s = o->AddBehaviour<AudioSource>();
        s->clip = std::move(clip);
        s->playOnAwake = playOnAwake;
        o->SetActive(true);
        return s;
    }

    // Declared before t and so destroyed after it: the mixer outlives the world that points to it.
    SilentMixer mixer;
    testing_support::TestWorld t;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthOverPitch) {
    AudioSource* s = Source(Clip("Jump", 1));
    EXPECT_FALSE(s->IsPlaying()) << "not played on awake unless asked";
    s->pitch = 2;
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    // One second at pitch 2 lasts 0.5 s: still playing at 0.4, over at 0.6.
    t.Advance(0.4);
    EXPECT_TRUE(s->IsPlaying());
    t.Advance(0.2);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(mixer.PlayedLog(), (std::vector<std::string>{"Jump"}));
}

TEST_F(AudioSourceTest, PlayRestartsStopEndsAndLoopKeepsGoing) {
    AudioSource* s = Source(Clip("Theme", 1));
    s->loop = true;
    s->Play();
    s->Play();
    EXPECT_EQ(mixer.PlayingCount(), 1u) << "a second Play restarts the main voice";
    // Three clip lengths; without loop the voice would have ended after the first.
    t.Advance(3);
    EXPECT_TRUE(s->IsPlaying());
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(mixer.PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheMainVoice) {
    AudioSource* s = Source(Clip("Theme", 10));
    s->Play();
    s->PlayOneShot(Clip("Coin", 0.5f), 0.5f);
    s->PlayOneShot(Clip("Coin", 0.5f));
    EXPECT_EQ(mixer.PlayingCount(), 3u);
    // Both half-second coins run out, which leaves only the ten-second theme: 3 voices become 1.
    t.Advance(1);
    EXPECT_EQ(mixer.PlayingCount(), 1u);
    EXPECT_TRUE(s->IsPlaying());
    s->PlayOneShot(nullptr);
    EXPECT_EQ(mixer.PlayingCount(), 1u);
}

TEST_F(AudioSourceTest, PlaysOnAwakeAndFallsSilentWhenDisabledDeactivatedOrDestroyed) {
    AudioSource* s = Source(Clip("Hum", 5), /*playOnAwake*/ true);
    EXPECT_TRUE(s->IsPlaying());
    // Lasts 5 s like the hum, and no time passes before the next check, so only the deactivation
    // can have silenced them.
    s->PlayOneShot(Clip("Click", 5));
    s->Owner().SetActive(false);
    EXPECT_EQ(mixer.PlayingCount(), 0u);
    s->Play();
    EXPECT_EQ(mixer.PlayingCount(), 0u) << "an inactive source does not play";
    s->Owner().SetActive(true);
    EXPECT_TRUE(s->IsPlaying()) << "plays on awake again";
    s->SetEnabled(false);
    EXPECT_EQ(mixer.PlayingCount(), 0u);
    s->SetEnabled(true);
    s->Owner().Destroy();
    // The silence is required once a frame has run after Destroy, not at the call itself.
    t.Frame();
    EXPECT_EQ(mixer.PlayingCount(), 0u);
}

}  // namespace
