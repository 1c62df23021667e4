// The sound list as authored in content/sounds.json, and the errors a bad list gives.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/Resources.h"
#include "services/SoundList.h"

using services::AudioType;
using services::SoundList;

namespace {

// An entry's position must equal its type's number. Together with the exact count this means that
// no type is missing, repeated or out of place.
TEST(AudioSoundListTest, TheAuthoredListHasEveryTypeOnceInOrderWithMusicLoopingAndEffectsNot) {
    const engine::Resources resources;
    const engine::Result<services::SoundList> list = SoundList::Load(resources);
    ASSERT_TRUE(list.ok()) << list.error();
    ASSERT_EQ(list->entries.size(), static_cast<size_t>(services::AudioTypeCount));
    for (size_t i = 0; i < list->entries.size(); ++i) {
        const services::SoundListEntry& e = list->entries[i];
        const auto type = static_cast<AudioType>(i);
        // Adds the type's name to a failure message, since the loop index alone says little.
        SCOPED_TRACE(services::AudioTypeName(type));
        EXPECT_EQ(e.sound.audioType, type);
        ASSERT_TRUE(e.sound.clip);
        EXPECT_FALSE(e.sound.clip->name.empty());
        EXPECT_GT(e.sound.clip->lengthSeconds, 0.0f);
        EXPECT_FALSE(e.synth.empty());
        // StopMusic knows music only by its loop flag.
        const bool music = type >= AudioType::MenuMusic1 && type <= AudioType::GameMusic3;
        EXPECT_EQ(e.sound.loop, music);
        // Effects are held to at most 1.5 s, while music has no upper bound on its length.
        if (!music) {
            EXPECT_LE(e.sound.clip->lengthSeconds, 1.5f);
        }
        // Stricter than the parser, whose range for volume starts at 0: a sound in the authored
        // list must be audible.
        EXPECT_GT(e.sound.volume, 0.0f);
        EXPECT_LE(e.sound.volume, 1.0f);
    }
}

// The entry gives only the required fields. The clip carries no name of its own and takes the
// sound's name, "tick".
TEST(AudioSoundListTest, VolumePitchAndLoopDefaultWhenLeftOut) {
    const auto list = SoundList::Parse(
        R"({"sounds":[{"name":"tick","type":"ClickCommon","clip":{"length":0.1,"synth":"sine 880 0.1"}}]})");
    ASSERT_TRUE(list.ok()) << list.error();
    const services::Sound& s = list->entries.at(0).sound;
    EXPECT_FLOAT_EQ(s.volume, 1.0f);
    EXPECT_FLOAT_EQ(s.pitch, 1.0f);
    EXPECT_FALSE(s.loop);
    EXPECT_EQ(s.clip->name, "tick");
}

// After the broken text and the wrong top level, each case spoils one field of an otherwise
// complete sound, so the message can be traced to that field. Sounds are counted from 1 in
// messages, so the first entry is "sound 1".
TEST(AudioSoundListTest, ABadListGivesNoEntriesAndSaysWhatIsWrong) {
    struct Case {
        const char* json;
        // A part of the expected message, searched for anywhere in the error, so the wording
        // around it may change.
        const char* says;
    };
    const Case cases[] = {
        {"{\"sounds\": [", "sounds.json: "},
        {R"([1, 2])", "expected an object with a 'sounds' array"},
        {R"({"sounds":[{"type":"ClickCommon","clip":{"length":1,"synth":"x"}}]})", "sound 1: 'name' must be"},
        {R"({"sounds":[{"name":"a","type":"Bang","clip":{"length":1,"synth":"x"}}]})",
         "sound 1 ('a'): 'type' names no sound: 'Bang'"},
        {R"({"sounds":[{"name":"a","type":"HeroMove","volume":3,"clip":{"length":1,"synth":"x"}}]})",
         "'volume' must be a number from 0 to 1"},
        {R"({"sounds":[{"name":"a","type":"HeroMove","pitch":0,"clip":{"length":1,"synth":"x"}}]})",
         "'pitch' must be a number from 0.1 to 4"},
        {R"({"sounds":[{"name":"a","type":"HeroMove","loop":1,"clip":{"length":1,"synth":"x"}}]})",
         "'loop' must be true or false"},
        {R"({"sounds":[{"name":"a","type":"HeroMove"}]})", "'clip' must be an object"},
        {R"({"sounds":[{"name":"a","type":"HeroMove","clip":{"length":0,"synth":"x"}}]})", "'clip.length' must be"},
        {R"({"sounds":[{"name":"a","type":"HeroMove","clip":{"length":1}}]})", "'clip.synth' must be a text"},
        {R"({"sounds":[{"name":"a","type":"HeroMove","colour":"red","clip":{"length":1,"synth":"x"}}]})",
         "unknown field 'colour'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto list = SoundList::Parse(c.json);
        EXPECT_FALSE(list.ok());
        EXPECT_NE(list.error().find(c.says), std::string::npos) << list.error();
    }
}

// Load takes the file name as an optional second argument; the error has to repeat that name so
// the reader knows which file was wanted.
TEST(AudioSoundListTest, AMissingFileIsAnErrorInWords) {
    const engine::Resources resources;
    const auto list = SoundList::Load(resources, "no_such_sounds.json");
    EXPECT_FALSE(list.ok());
    EXPECT_NE(list.error().find("no content file 'no_such_sounds.json'"), std::string::npos) << list.error();
}

}  // namespace
