// Each loader under hostile bytes: it must answer with a value or a reason, and stay consistent.
#include "fuzz/FuzzFeeds.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <variant>

#include "core/LevelMap.h"
#include "engine/store/FilePreferenceStore.h"
#include "engine/anim/SkeletonData.h"
#include "engine/data/Resources.h"
#include "progress/HeroSkinDatas.h"
#include "scenes/GameScene.h"
#include "screens/LibraryDatas.h"
#include "screens/ShopDatas.h"
#include "services/EffectTemplates.h"
#include "services/SoundList.h"

namespace fuzz {

namespace {

// Feeds raw bytes to the game's parsers and aborts the process when a result contradicts what its
// users depend on. Each feed parses first; a refusal ends the feed, while an accepted value goes
// on to whatever deeper checks its kind has. Expect reports through Broken, which never returns,
// so code after a passed check may dereference what was checked. Targets ties the feeds to names
// for FindFeed, and ShippedFigure keeps loaded figures from one input to the next.
[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "fuzz: broken promise: %s\n", what);
    std::abort();
}

// This has to stay a function whose argument is evaluated in every build: some callers insert into
// a set inside the condition, and an assert would drop that under NDEBUG.
void Expect(bool holds, const char* what) {
    if (!holds) Broken(what);
}

}  // namespace

void FeedPreferences(std::string_view bytes) {
    const auto values = engine::FilePreferenceStore::Decode(bytes);
    if (!values) {
        Expect(!values.error().empty(), "a refused preference file says why");
        return;
    }
    // What was accepted writes back to a file that reads as the same values.
    const std::string again = engine::FilePreferenceStore::Encode(*values);
    const auto reread = engine::FilePreferenceStore::Decode(again);
    Expect(reread.ok(), "an encoded preference file decodes");
    // The text comparison below cannot see a key that Encode drops: with three keys read and two
    // written, both texts would hold the same two. Only the count, 3 against 2, shows the loss.
    Expect(reread->size() == values->size(), "a preference round trip keeps every key");
    // Compared with the first encoding and not with the input, because accepted bytes need not be
    // laid out the way Encode writes them.
    Expect(engine::FilePreferenceStore::Encode(*reread) == again, "a preference round trip is stable");
}

void FeedLevelMap(std::string_view bytes) {
    const engine::Result<core::LevelMap> map = core::ParseLevelMap(bytes);
    if (!map.ok()) {
        Expect(!map.error().empty(), "a refused map says why");
        return;
    }
    // A map that reads is also built into a level, which checks what the board needs.
    const engine::Result<engine::TemplatePtr> level = scenes::LevelTemplateFromText("fuzz.tmj", bytes);
    // One condition covers both outcomes: success needs a non-null template, refusal a non-empty
    // reason.
    Expect(level.ok() ? *level != nullptr : !level.error().empty(), "a level is a template, a refused one says why");
}

void FeedSkins(std::string_view bytes) {
    const engine::Result<progress::HeroSkinDatas> r = progress::HeroSkinDatas::Parse(bytes);
    if (!r.ok()) Expect(!r.error().empty(), "a refused skin list says why");
}

void FeedSounds(std::string_view bytes) {
    const engine::Result<services::SoundList> r = services::SoundList::Parse(bytes);
    if (!r.ok()) Expect(!r.error().empty(), "a refused sound list says why");
}

void FeedEffects(std::string_view bytes) {
    const engine::Result<services::EffectTemplates> r = services::EffectTemplates::Parse(bytes);
    if (!r.ok()) Expect(!r.error().empty(), "a refused effect list says why");
}

void FeedSkeleton(std::string_view bytes) {
    const engine::Result<engine::SkeletonDataPtr> r = engine::SkeletonData::Parse(bytes);
    // Only success is checked here: a parse that reports ok must not hand back a null pointer. The
    // error text of a refusal is not looked at.
    Expect(!r.ok() || *r != nullptr, "skeleton data that parses is there");
}

void FeedShop(std::string_view bytes) {
    const engine::Result<screens::ShopDatas> r = screens::ShopDatas::Parse(bytes);
    if (!r) {
        Expect(!r.error().empty(), "a refused shop catalogue says why");
        return;
    }
    // What the shop and the purchase notice rely on (ShopDatas.h).
    const screens::ShopDatas& shop = *r;
    std::set<int> ids;
    std::set<std::string> products;
    for (const auto& [id, info] : shop.data) {
        // The insert comes last in the chain, and its second member is false for an id already
        // seen, so a duplicate fails the same check as a negative or mismatched id.
        Expect(id == info.id && id >= 0 && ids.insert(id).second, "entry ids are whole numbers from 0 up, each once");
        Expect(!info.InAppPackageName.empty() && products.insert(info.InAppPackageName).second,
               "every product is sold by exactly one entry");
        // Addresses are compared, not contents, so both lookups must return this very entry and
        // not an equal one elsewhere.
        Expect(shop.FindByProduct(info.InAppPackageName) == &info && shop.GetShopInfo(id) == &info,
               "an entry is found by its id and its product");
        // Reads as "if it is a coin pack, then above 0": a coin pack of 0 fails, another kind of
        // entry with 0 passes, and the next check refuses negatives for all kinds.
        Expect(info.shopType != screens::ShopType::Coin || info.amount > 0, "a coin pack credits coins");
        Expect(info.amount >= 0, "no entry takes coins away");
        // Infinity would pass the comparison with 0, so the finite test is needed as well.
        Expect(std::isfinite(info.price) && info.price >= 0, "a price is a number of dollars from 0 up");
        Expect(info.icon != nullptr, "every entry has its icon");
        // The price shown is the price asked, to the cent.
        const std::string text = screens::PriceText(info.price);
        Expect(text.size() >= 2 && text.size() < 32 && text.back() == '$' && text[0] != '-', "a price reads NUMBER$, never below 0");
        // strtod stops at the trailing $, so "1.99$" reads as 1.99. The limit of half a cent
        // allows for rounding to two decimals and nothing more.
        Expect(std::fabs(std::strtod(text.c_str(), nullptr) - static_cast<double>(info.price)) < 0.005,
               "a price shows what it costs");
    }
}

namespace {

// The shipped figures by content path, each read once; null for a path that is not one.
std::shared_ptr<const engine::SkeletonData> ShippedFigure(const std::string& path) {
    // Only what loaded is kept, so the map holds at most the shipped figures.
    static std::map<std::string, std::shared_ptr<const engine::SkeletonData>> loaded;
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;
    // The path comes out of the fuzzed bytes, so both tests run before any file is opened.
    if (path.rfind("skeletons/", 0) != 0 || !engine::Resources::IsSafePath(path)) return nullptr;
    static const engine::Resources resources;
    const engine::Result<engine::SkeletonDataPtr> r = engine::SkeletonData::Load(resources, path);
    // A failed load is not remembered, so the same path is tried again the next time it is asked
    // for.
    if (!r) return nullptr;
    return loaded[path] = *r;
}

}  // namespace

void FeedLibrary(std::string_view bytes) {
    // Turns the null from ShippedFigure into an error with text, so the parser gets a reason for a
    // missing figure instead of an ok result holding a null pointer.
    const screens::LibraryDatas::FigureSource figures = [](const std::string& path) -> engine::Result<engine::SkeletonDataPtr> {
        if (auto figure = ShippedFigure(path)) return figure;
        return engine::Error{"no figure '" + path + "'"};
    };
    const engine::Result<screens::LibraryDatas> r = screens::LibraryDatas::Parse(bytes, figures);
    if (!r) {
        Expect(!r.error().empty(), "a refused library catalogue says why");
        return;
    }
    // What the library screen relies on (LibraryDatas.h).
    const screens::LibraryDatas& library = *r;
    std::set<screens::LibEntityType> types;
    for (const auto& [type, info] : library.data) {
        const int n = static_cast<int>(type);
        // The number is checked against both ends because an enum variable can hold a value that
        // matches none of its names.
        Expect(type == info.libEntityType && n >= 0 && n <= screens::LibEntityTypeLast && types.insert(type).second,
               "every entry is a library creature, listed once");
        Expect(library.GetLibInfo(type) == &info, "an entry is found by its creature");
        Expect(!info.name.empty() && info.levelUnlock >= 1 && info.iconSp != nullptr, "an entry has a name, icon and level");
        // The null test must come first, both for the call after it and for the skin check below,
        // which uses the figure without testing it again.
        Expect(info.skeletonDataAsset != nullptr && info.skeletonDataAsset->FindAnimation("idle") != nullptr,
               "an entry's figure can stand idle");
        // An empty skin name is allowed and skips the lookup.
        Expect(info.skinName.empty() || info.skeletonDataAsset->FindSkin(info.skinName) != nullptr,
               "an entry's skin is one of its figure's");
    }
}

// The table is built on the first call and lives until the process ends, so the reference and the
// names in it stay valid for callers.
const std::vector<FuzzTarget>& Targets() {
    static const std::vector<FuzzTarget> targets = {
        {"prefs", &FeedPreferences}, {"levelmap", &FeedLevelMap}, {"skins", &FeedSkins},
        {"sounds", &FeedSounds},     {"effects", &FeedEffects},   {"skeleton", &FeedSkeleton},
        {"shop", &FeedShop},         {"library", &FeedLibrary},
    };
    return targets;
}

Feed FindFeed(const std::string& name) {
    // The comparison is by content, since name is a std::string, and it is case-sensitive.
    for (const FuzzTarget& t : Targets())
        if (name == t.name) return t.feed;
    return nullptr;
}

}  // namespace fuzz
