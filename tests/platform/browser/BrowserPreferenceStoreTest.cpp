// The browser preference store's records: what loads, what is set aside, what a save commits.
#include "platform/browser/BrowserPreferenceStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::BrowserPreferenceStore;

// The store's only way out is the commit callback made by Into, which keeps every accepted change
// set as text, so the tests can compare that text or feed its records into a second store. A store
// is loaded from a JSON list first, then asked for values or changed, and EndOfFrame or Save
// pushes what is pending through the callback. Setting refuse makes the callback fail, which shows
// what the store keeps after a failed commit.
struct Committed {
    std::vector<std::string> sets;
    bool refuse = false;
};

// The callback holds c by reference, so the Committed must outlive the store. It reads refuse at
// each call, which lets a test switch it between two saves.
BrowserPreferenceStore::Commit Into(Committed& c) {
    return [&c](const std::string& changes) {
        if (c.refuse) return false;
        c.sets.push_back(changes);
        return true;
    };
}

TEST(BrowserPreferenceStore, ValuesSurviveASaveAndALoad) {
    Committed c;
    BrowserPreferenceStore store(Into(c));
    store.Load("[]");
    store.SetInt("CurrentLevel", 7);
    // 0.1 has no exact binary form, so a value rounded on its way through text would come back as
    // a different float.
    store.SetFloat("Volume", 0.1f);
    // The quote, backslash and line feed need escaping inside JSON, and the last two bytes are one
    // UTF-8 character that must stay whole.
    store.SetString("Skins", "a\"b\\c\n\xc3\xa9");
    store.EndOfFrame();
    ASSERT_EQ(c.sets.size(), 1u);

    // What IndexedDB would hand back after that commit: the put records, each under its key.
    std::string records = "[";
    const std::string& set = c.sets[0];
    // Cuts out what stands between the brackets of the put list: {"put":[A,B],"del":[]} gives A,B,
    // and the next line closes the list again.
    const size_t put = set.find("[") + 1, end = set.find("],\"del\"");
    records += set.substr(put, end - put) + "]";
    BrowserPreferenceStore again(Into(c));
    const auto report = again.Load(records);
    EXPECT_EQ(report.loaded, 3);
    EXPECT_TRUE(report.malformed.empty());
    EXPECT_EQ(again.GetInt("CurrentLevel"), 7);
    EXPECT_EQ(again.GetFloat("Volume"), 0.1f);  // bit for bit
    EXPECT_EQ(again.GetString("Skins"), "a\"b\\c\n\xc3\xa9");
}

TEST(BrowserPreferenceStore, AMalformedRecordIsSetAsideAndNoOtherKeyIsLost) {
    const std::string good = R"({"id":"CurrentLevel","r":{"k":"CurrentLevel","t":"i","v":2}},)"
                             R"({"id":"Coins","r":{"k":"Coins","t":"i","v":150}})";
    const struct {
        const char* what;
        const char* item;
    } cases[] = {
        {"an int that is text", R"({"id":"SoundOn","r":{"k":"SoundOn","t":"i","v":"yes"}})"},
        {"an int with a fraction", R"({"id":"SoundOn","r":{"k":"SoundOn","t":"i","v":1.5}})"},
        {"an int out of range", R"({"id":"SoundOn","r":{"k":"SoundOn","t":"i","v":1e12}})"},
        {"a float that is not hex bits", R"({"id":"SoundOn","r":{"k":"SoundOn","t":"f","v":0.5}})"},
        {"a string that is a number", R"({"id":"SoundOn","r":{"k":"SoundOn","t":"s","v":3}})"},
        {"an unknown type", R"({"id":"SoundOn","r":{"k":"SoundOn","t":"b","v":true}})"},
        {"not an object", R"({"id":"SoundOn","r":42})"},
        {"no record at all", R"({"id":"SoundOn"})"},
        {"stored under another key", R"({"id":"SoundOn","r":{"k":"Coins","t":"i","v":9}})"},
        {"a key that is not text", R"({"id":"SoundOn","r":{"k":7,"t":"i","v":1}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Committed committed;
        BrowserPreferenceStore store(Into(committed));
        const auto report = store.Load("[" + good + "," + c.item + "]");
        EXPECT_EQ(report.loaded, 2);
        ASSERT_EQ(report.malformed.size(), 1u);
        EXPECT_NE(report.malformed[0].find("\"id\":\"SoundOn\""), std::string::npos);  // the page deletes it by that
        EXPECT_FALSE(store.HasKey("SoundOn"));
        EXPECT_EQ(store.GetInt("SoundOn", 1), 1);
        EXPECT_EQ(store.GetInt("CurrentLevel"), 2);
        // One case sits under SoundOn but names Coins inside, with the value 9. Still reading 150
        // shows that it was not loaded over the good record.
        EXPECT_EQ(store.GetInt("Coins", 100), 150);
        store.EndOfFrame();
        EXPECT_TRUE(committed.sets.empty());  // loading commits nothing: the others stay as they were
    }
}

TEST(BrowserPreferenceStore, TextThatIsNoListStartsFromTheDefaults) {
    for (const char* text : {"", "{}", "[1,", "null"}) {
        SCOPED_TRACE(text);
        BrowserPreferenceStore store(nullptr);
        const auto report = store.Load(text);
        // A text that is not a list is reported in error, for the load as a whole.
        EXPECT_FALSE(report.error.empty());
        EXPECT_EQ(store.GetInt("CurrentLevel", 1), 1);
    }
}

TEST(BrowserPreferenceStore, ASaveCommitsOnlyTheChangesAndARefusedOneIsTriedAgain) {
    Committed c;
    BrowserPreferenceStore store(Into(c));
    // These records come bare, without the id and r wrapping used above; Load takes both shapes.
    store.Load(R"([{"k":"A","t":"i","v":1},{"k":"B","t":"i","v":2}])");
    store.SetInt("A", 1);  // the same value: nothing to write
    store.EndOfFrame();
    EXPECT_TRUE(c.sets.empty());

    store.SetInt("A", 5);
    store.DeleteKey("B");
    c.refuse = true;
    // A refused commit must leave both the put and the delete pending, or the retry below would
    // have nothing to send.
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.Dirty());
    c.refuse = false;
    EXPECT_TRUE(store.Save());
    ASSERT_EQ(c.sets.size(), 1u);
    EXPECT_EQ(c.sets[0], R"({"put":[{"k":"A","t":"i","v":5}],"del":["B"]})");
    // Two saves were tried by now, but the refused one does not count.
    EXPECT_EQ(store.CommitsDone(), 1);
    EXPECT_TRUE(store.Save());  // nothing new
    EXPECT_EQ(c.sets.size(), 1u);
}

}  // namespace
