// The audio manager over the silent mixer: every sound of the list, the two switches, no
// restarts, music recognised by its loop flag, and the one manager of the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/store/PreferenceStore.h"
#include "engine/audio/SilentMixer.h"
#include "services/AudioManager.h"
#include "services/SoundList.h"
#include "support/TestWorld.h"

using namespace engine;
using services::AudioManager;
using services::AudioType;
using services::Sound;

namespace {

// Checks the audio manager by what reaches a mixer that keeps a log of played clip names, and by
// whether the source behind an entry is playing. SetUp loads the sound list and registers two
// scenes: Menu builds a manager with that list, Game holds none. No scene is loaded at that point,
// so a test must load one before it calls Audio(), which dereferences the static instance. The
// helpers find entries through that instance, and so follow whichever manager holds it at the
// time.
Sound MakeSound(AudioType type, const std::string& clipName, float length, bool loop) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = clipName;
    clip->lengthSeconds = length;
    Sound s;
    s.audioType = type;
    s.clip = clip;
    s.loop = loop;
    return s;
}

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const engine::Result<services::SoundList> list = services::SoundList::Load(t.world.GetResources());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with an
        // empty list.
        ASSERT_TRUE(list.ok()) << list.error();
        authored = list->Sounds();
        // The lambda reads the fixture's list when the scene loads, not when it is registered, so
        // a second load of Menu builds a newcomer with the same entries.
        t.world.RegisterScene("Menu", [this](World& w) { AddManager(w, authored); });
        t.world.RegisterScene("Game", [](World& w) { w.CreateObject("Level"); });
    }

    static void AddManager(World& w, const std::vector<Sound>& sounds) {
        // The entries are assigned only after AddBehaviour has returned, so sources can be built
        // from them no earlier than that.
        w.CreateObject("AudioManager")->AddBehaviour<AudioManager>()->sounds = sounds;
    }
    void OpenMenu() { t.world.LoadSceneNow("Menu"); }
    // Runs two frames after asking for the load, so the checks that follow see the world once it
    // has settled and not in the middle of the switch.
    void LoadAndSettle(const std::string& scene) {
        t.world.LoadScene(scene);
        t.Frame();
        t.Frame();
    }

    AudioManager& Audio() { return *AudioManager::instance; }
    // The cast to a reference throws std::bad_cast if the world holds another kind of mixer, so a
    // wrong set-up fails at once.
    SilentMixer& Mixer() { return dynamic_cast<SilentMixer&>(t.world.Mixer()); }
    const std::vector<std::string>& Played() { return Mixer().PlayedLog(); }
    // Counts by clip name over the whole log, which the tests never clear. Two entries that share
    // a clip name would be counted together.
    size_t TimesPlayed(const std::string& clip) {
        return static_cast<size_t>(std::count(Played().begin(), Played().end(), clip));
    }
    const Sound& Entry(AudioType type) {
        for (const Sound& s : Audio().sounds)
            if (s.audioType == type) return s;
        // There is no entry to return a reference to, so it throws, and GoogleTest reports the
        // exception as a failure of the running test.
        throw std::runtime_error("no entry");
    }
    std::string Clip(AudioType type) { return Entry(type).clip->name; }
    bool Playing(AudioType type) { return Entry(type).source->IsPlaying(); }
    PreferenceStore& Prefs() { return t.world.Prefs(); }

    testing_support::TestWorld t;
    std::vector<Sound> authored;
};

TEST_F(AudioManagerTest, EveryTypeOfTheSoundListPlaysItsOwnClip) {
    OpenMenu();
    // With as many entries as types, and Clip throwing for a type that has none, the loop below
    // also proves that no type is listed twice.
    ASSERT_EQ(Audio().sounds.size(), static_cast<size_t>(services::AudioTypeCount));
    for (int i = 0; i < services::AudioTypeCount; ++i) {
        const auto type = static_cast<AudioType>(i);
        SCOPED_TRACE(services::AudioTypeName(type));
        Audio().PlaySound(type);
        ASSERT_FALSE(Played().empty());
        EXPECT_EQ(Played().back(), Clip(type));
        EXPECT_TRUE(Playing(type));
    }
    // One log line for each request: this catches a call that starts a second clip besides the one
    // seen at the back of the log.
    EXPECT_EQ(Played().size(), static_cast<size_t>(services::AudioTypeCount));
}

TEST_F(AudioManagerTest, TheSoundSwitchGatesEffectsAndTheMusicSwitchGatesMusic) {
    struct Case {
        const char* label;
        // An empty optional means the key is not stored at all, which is a different case from a
        // stored 0.
        std::optional<int> sound, music;
        bool effectPlays, musicPlays;
    };
    const Case cases[] = {
        {"both absent: on by default", std::nullopt, std::nullopt, true, true},
        {"sound off", 0, 1, false, true},
        {"music off", 1, 0, true, false},
        {"both off", 0, 0, false, false},
        {"only the value 1 counts as on", 2, 2, false, false},
    };
    OpenMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Keeps the rows independent of their order: the row with both keys absent would otherwise
        // see the values stored by a row above it.
        Prefs().DeleteAll();
        if (c.sound) Prefs().SetInt("Sound", *c.sound);
        if (c.music) Prefs().SetInt("Music", *c.music);
        // A sound left over from the row before would spoil this one: HeroSlash from the first row
        // would still count as playing in the "sound off" row, and a new request for it would be
        // dropped.
        Audio().StopAll();
        const size_t before = Played().size();
        Audio().PlaySound(AudioType::HeroSlash);
        EXPECT_EQ(Playing(AudioType::HeroSlash), c.effectPlays);
        Audio().PlayMusicMenu();
        EXPECT_EQ(Playing(AudioType::MenuMusic1), c.musicPlays);
        Audio().PlayMusicInGame();
        EXPECT_EQ(Playing(AudioType::GameMusic1), c.musicPlays);
        // The log grows by one for the effect and by two for the music, menu and game. With both
        // keys absent that is 1 + 2 = 3, with sound off 0 + 2 = 2, with music off 1 + 0 = 1.
        EXPECT_EQ(Played().size() - before, static_cast<size_t>(c.effectPlays) + 2 * static_cast<size_t>(c.musicPlays));
    }
}

TEST_F(AudioManagerTest, ARequestWhileTheSoundStillPlaysIsDroppedNotRestarted) {
    OpenMenu();
    const std::string move = Clip(AudioType::HeroMove);
    Audio().PlaySound(AudioType::HeroMove);
    t.Frame();
    Audio().PlaySound(AudioType::HeroMove);
    EXPECT_EQ(TimesPlayed(move), 1u);
    // The result is not checked here: if the clip outlasted the limit, the next request would be
    // dropped and the count below would stay at 1.
    t.RunUntil([&] { return !Playing(AudioType::HeroMove); }, 2);
    Audio().PlaySound(AudioType::HeroMove);
    EXPECT_EQ(TimesPlayed(move), 2u);
}

TEST_F(AudioManagerTest, StopMusicStopsTheLoopingEntriesOnlyAndStopAllStopsEverything) {
    OpenMenu();
    Audio().PlayMusicMenu();
    Audio().PlaySound(AudioType::GameWin);
    Audio().StopMusic();
    EXPECT_FALSE(Playing(AudioType::MenuMusic1));
    EXPECT_TRUE(Playing(AudioType::GameWin));
    Audio().PlayMusicInGame();
    Audio().StopAll();
    EXPECT_FALSE(Playing(AudioType::GameMusic1));
    EXPECT_FALSE(Playing(AudioType::GameWin));
    // The count over the whole mixer also covers sources that the two checks above don't name.
    EXPECT_EQ(Mixer().PlayingCount(), 0u);
}

TEST_F(AudioManagerTest, WinningStopsTheGameMusicForGoodAndPlaysTheWinSting) {
    OpenMenu();
    Audio().PlayMusicInGame();
    t.Advance(1);
    Audio().StopMusic();
    Audio().PlaySound(AudioType::GameWin);
    EXPECT_EQ(Played().back(), Clip(AudioType::GameWin));
    t.Advance(3);
    EXPECT_FALSE(Playing(AudioType::GameMusic1));
    // The log shows a restart even if it had already ended again, which the playing test above
    // would miss.
    EXPECT_EQ(TimesPlayed(Clip(AudioType::GameMusic1)), 1u);
}

TEST_F(AudioManagerTest, MusicOffAtTheMenuPlaysNothingUntilTheSwitchIsTurnedOn) {
    // Stored before the menu loads, so the manager starts its life with the music already off.
    Prefs().SetInt("Music", 0);
    OpenMenu();
    // Nothing is playing yet: stopping must be harmless then and leave no trace in the log.
    Audio().StopMusic();
    Audio().PlayMusicMenu();
    EXPECT_TRUE(Played().empty());
    Prefs().SetInt("Music", 1);  // the settings store the switch first, then ask for the music
    Audio().PlayMusicMenu();
    EXPECT_TRUE(Playing(AudioType::MenuMusic1));
}

TEST_F(AudioManagerTest, TheFirstManagerOfTheRunStaysAndKeepsItsMusicWhenTheMenuIsLoadedAgain) {
    OpenMenu();
    AudioManager* first = AudioManager::instance;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Owner().KeptAcrossLoads());
    Audio().PlayMusicMenu();
    // Game has no manager of its own, so the first one has to live through this load by itself.
    // The load of Menu after it then creates a second manager beside it.
    LoadAndSettle("Game");
    LoadAndSettle("Menu");
    EXPECT_EQ(AudioManager::instance, first);
    EXPECT_EQ(t.world.FindObjectsOfType<AudioManager>().size(), 1u);
    EXPECT_TRUE(Playing(AudioType::MenuMusic1));
    // Still playing and logged once: the music ran on through both loads and was not stopped and
    // started again.
    EXPECT_EQ(TimesPlayed(Clip(AudioType::MenuMusic1)), 1u);
    // The newcomer made no sources of its own before it went.
    EXPECT_EQ(t.world.FindObjectsOfType<AudioSource>().size(), authored.size());
}

TEST_F(AudioManagerTest, SourcesAreMadeOnceOnTheManagersObjectAndNeverPlayOnTheirOwn) {
    OpenMenu();
    SceneObject& owner = Audio().Owner();
    auto sourcesOnOwner = [&] {
        size_t n = 0;
        for (const auto& b : owner.Behaviours()) n += dynamic_cast<AudioSource*>(b.get()) != nullptr;
        return n;
    };
    EXPECT_EQ(sourcesOnOwner(), authored.size());
    for (const Sound& s : Audio().sounds) {
        ASSERT_TRUE(s.source);
        EXPECT_EQ(&s.source->Owner(), &owner);
        EXPECT_EQ(s.source->clip, s.clip);
        EXPECT_EQ(s.source->loop, s.loop);
        EXPECT_FLOAT_EQ(s.source->volume, s.volume);
        EXPECT_FLOAT_EQ(s.source->pitch, s.pitch);
    }
    // Switching the object off and on would run any set-up tied to activation a second time. The
    // number of sources must not grow, and no source may start by itself.
    owner.SetActive(false);
    owner.SetActive(true);
    t.Frame();
    EXPECT_EQ(sourcesOnOwner(), authored.size());
    EXPECT_TRUE(Played().empty());
}

TEST_F(AudioManagerTest, WhenEntriesShareATypeTheFirstAnswersAndTheLoopFlagDecidesWhatIsMusic) {
    t.world.RegisterScene("Shared", [](World& w) {
        // The two entries differ in clip name and loop flag but share the type, so a lookup by
        // type can reach only the first.
        AddManager(w, {MakeSound(AudioType::HeroMove, "first", 5, false),
                       MakeSound(AudioType::HeroMove, "second", 5, true)});
    });
    t.world.LoadSceneNow("Shared");
    Audio().PlaySound(AudioType::HeroMove);
    Audio().PlaySound(AudioType::HeroMove);
    // The second request finds the first entry busy and is dropped. It does not fall through to
    // the second entry, although that one is idle.
    EXPECT_EQ(Played(), (std::vector<std::string>{"first"}));
    // A type with no entry plays nothing and reports nothing.
    Audio().PlaySound(AudioType::MonsterDie);
    EXPECT_EQ(Played().size(), 1u);

    AudioSource& first = *Audio().sounds[0].source;
    AudioSource& second = *Audio().sounds[1].source;
    // Started directly on the source, because PlaySound would pick the first entry for this type.
    second.Play();
    Audio().StopMusic();
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_FALSE(second.IsPlaying());
    second.Play();
    Audio().StopAll();
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_FALSE(second.IsPlaying());
}

}  // namespace
