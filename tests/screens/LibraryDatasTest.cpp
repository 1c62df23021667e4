// The library catalogue: the shipped file lists all fifteen creatures with figures that play
// "idle" in their skins, and a broken file or figure is refused in words.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/data/Resources.h"
#include "screens/LibraryDatas.h"

using screens::LibEntityType;
using screens::LibraryDatas;

namespace {

// Checks the library catalogue from two sides: the shipped content read through Resources, and
// short catalogues written here as strings and handed to Parse. Parse takes the function that
// fetches figures as an argument, so the broken cases need no files on disk. Both entry points
// return a result that holds either the catalogue or an error text, and the refusal tests look for
// a telling word in that text.
TEST(LibraryDatas, TheShippedCatalogueListsEveryCreatureWithAFigureThatIdlesInItsSkin) {
    const engine::Resources resources;
    const auto r = LibraryDatas::Load(resources);
    ASSERT_TRUE(r.ok()) << r.error();
    const LibraryDatas& library = (*r);
    // The creature values run from 0 to LibEntityTypeLast, so a full catalogue has one entry more
    // than the last value. Together with the lookup of each value below, this leaves no room for
    // an extra entry.
    EXPECT_EQ(library.data.size(), static_cast<size_t>(screens::LibEntityTypeLast + 1));
    std::set<std::string> icons;
    for (int v = 0; v <= screens::LibEntityTypeLast; ++v) {
        const auto type = static_cast<LibEntityType>(v);
        SCOPED_TRACE(screens::LibEntityTypeName(type));
        const screens::LibraryInfo* info = library.GetLibInfo(type);
        // An ASSERT, because the lines below read through the pointer.
        ASSERT_NE(info, nullptr);
        EXPECT_FALSE(info->name.empty());
        EXPECT_FALSE(info->des1.empty());
        EXPECT_FALSE(info->des2.empty());
        EXPECT_GE(info->levelUnlock, 1);
        EXPECT_LE(info->levelUnlock, 40) << "every creature can be unlocked by playing";
        ASSERT_NE(info->iconSp, nullptr);
        // The set's insert reports false in second when the name is already there, so an icon used
        // by two creatures fails at the later one.
        EXPECT_TRUE(icons.insert(info->iconSp->Name()).second) << "each creature has its own icon";
        ASSERT_NE(info->skeletonDataAsset, nullptr);
        EXPECT_NE(info->skeletonDataAsset->FindAnimation("idle"), nullptr);
        // A skin is optional: an entry with an empty skin name is not looked up in its figure.
        if (!info->skinName.empty()) {
            EXPECT_NE(info->skeletonDataAsset->FindSkin(info->skinName), nullptr);
        }
    }
    // the nine heroes share one figure, read once
    EXPECT_EQ(library.GetLibInfo(LibEntityType::Crusader)->skeletonDataAsset,
              library.GetLibInfo(LibEntityType::KingGryphonheart)->skeletonDataAsset);
}

TEST(LibraryDatas, ABrokenCatalogueOrFigureIsRefusedWithItsReason) {
    // Answers by path: missing.json gives an error, still.json a figure whose single animation is
    // "walk", and other paths the same figure with "idle". Each figure has the one skin "red".
    const auto figures = [](const std::string& path) -> engine::Result<engine::SkeletonDataPtr> {
        if (path == "skeletons/missing.json") return engine::Error{"no content file 'skeletons/missing.json'"};
        auto r = engine::SkeletonData::Parse(
            R"({"name": "t", "parts": [{"name": "p", "shape": "rect", "size": [1, 1]}],
                "skins": {"red": {"p": {"colour": "FF0000"}}},
                "animations": {)" + std::string(path == "skeletons/still.json" ? R"("walk")" : R"("idle")") +
            R"(: {"duration": 1}}})");
        return r;
    };
    // The fields of a valid entry without its braces or figure, so a case can splice them in after
    // an opening brace and go on with a comma.
    const std::string entry = R"("name": "Lich", "icon": "portrait_enemy_lich", "levelUnlock": 1, "des1": "a", "des2": "b")";
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // Each case breaks one thing and names a word its error must contain. The empty reason of "not
    // JSON" is found in any text, so that case checks the refusal alone. The last case repeats a
    // key inside one JSON object, which a reader that quietly kept one of the two would accept.
    const Case cases[] = {
        {"not JSON", "[", ""},
        {"no data", R"({"data": []})", "'data'"},
        {"an unknown creature", R"({"data": {"Goblin": {)" + entry + R"(, "figure": "skeletons/t.json"}}})", "Goblin"},
        {"no name", R"({"data": {"Lich": {"icon": "x", "levelUnlock": 1, "figure": "skeletons/t.json"}}})", "name"},
        {"level zero", R"({"data": {"Lich": {"name": "L", "icon": "x", "levelUnlock": 0, "figure": "skeletons/t.json"}}})", "levelUnlock"},
        {"no icon", R"({"data": {"Lich": {"name": "L", "levelUnlock": 1, "figure": "skeletons/t.json"}}})", "icon"},
        {"a missing figure", R"({"data": {"Lich": {)" + entry + R"(, "figure": "skeletons/missing.json"}}})", "missing.json"},
        {"a figure without idle", R"({"data": {"Lich": {)" + entry + R"(, "figure": "skeletons/still.json"}}})", "idle"},
        {"a skin the figure lacks", R"({"data": {"Lich": {)" + entry + R"(, "figure": "skeletons/t.json", "skin": "blue"}}})", "blue"},
        {"one creature twice", R"({"data": {"Lich": {)" + entry + R"(, "figure": "skeletons/t.json"}, "Lich": {)" + entry +
                                   R"(, "figure": "skeletons/t.json"}}})", "twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = LibraryDatas::Parse(c.text, figures);
        // A case that is wrongly accepted ends the whole test here, since there would be no error
        // to read; the trace above names the case.
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().find(c.reason), std::string::npos) << r.error();
    }
    // The same entry and figure as the "blue" case, but with a skin the figure has, which shows
    // that the skin's name was the reason for that refusal.
    const auto good = LibraryDatas::Parse(R"({"data": {"Lich": {)" + entry + R"(, "figure": "skeletons/t.json", "skin": "red"}}})", figures);
    ASSERT_TRUE(good.ok()) << good.error();
    EXPECT_EQ(good->data.at(0).second.skinName, "red");
}

TEST(LibraryDatas, AMissingFileIsRefusedNamingTheCatalogue) {
    const engine::Resources resources;
    const auto r = LibraryDatas::Load(resources, "no-such-library.json");
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("library catalogue"), std::string::npos);
}

}  // namespace
