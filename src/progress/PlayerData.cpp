// Reading and writing the owned-skins text.
#include "progress/PlayerData.h"

#include <limits>

#include "engine/data/Log.h"
#include "engine/store/PreferenceStore.h"
#include "engine/scene/World.h"
#include "progress/Config.h"
#include "progress/StringDefine.h"

namespace progress {

namespace {

// Strips spaces only; tabs and line breaks stay and make ParseDecimal refuse the text. The result
// is a view into the caller's characters.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// A plain decimal integer of digits only; nothing for anything else, or beyond int.
std::optional<int> ParseDecimal(std::string_view s) {
    s = Trim(s);
    if (s.empty()) return std::nullopt;
    long long value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Tested after each digit, so value never exceeds int's maximum when it is next multiplied
        // by ten, and the long long cannot overflow however many digits follow.
        if (value > std::numeric_limits<int>::max()) return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<HeroSkin> ParseEntry(std::string_view entry) {
    const size_t dash = entry.find('-');
    // Exactly one dash is allowed, so "1", "1-1-2" and "-1-1" are all refused.
    if (dash == std::string_view::npos || entry.find('-', dash + 1) != std::string_view::npos) return std::nullopt;
    const auto type = ParseDecimal(entry.substr(0, dash));
    const auto state = ParseDecimal(entry.substr(dash + 1));
    // The ranges are checked before the casts below, so no HeroSkin carries a value outside its
    // enum: "0-1", "10-1" and "3-5" are refused here.
    if (!type || !state || !IsSkinPlayerType(*type) || !IsBuyType(*state)) return std::nullopt;
    HeroSkin skin;
    skin.playerType = static_cast<PlayerType>(*type);
    skin.buyType = static_cast<BuyType>(*state);
    return skin;
}

std::string StoredText() {
    engine::World* world = engine::World::Current();
    const std::string fallback = PlayerData::DefaultHeroSkins();
    return world ? world->Prefs().GetString(StringDefine::PlayerHeroSkin, fallback) : fallback;
}

}  // namespace

// Built by FormatHeroSkins rather than written out, so the default keeps the same form as the
// stored text.
std::string PlayerData::DefaultHeroSkins() {
    HeroSkin first;
    first.playerType = Config::playerTypeDefault;
    first.buyType = BuyType::Used;
    return FormatHeroSkins({first});
}

std::vector<HeroSkin> PlayerData::ParseHeroSkins(std::string_view text) {
    std::vector<HeroSkin> skins;
    size_t start = 0;
    // The bound includes text.size() so that what follows a closing bar is still looked at: "1-1|"
    // gives Main1, then an empty entry that is skipped with a warning. An empty text likewise
    // gives one skipped entry and an empty list.
    while (start <= text.size()) {
        const size_t bar = text.find('|', start);
        const std::string_view entry = text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        if (auto skin = ParseEntry(entry)) skins.push_back(*skin);
        else engine::Log::Warning("PlayerHeroSkin entry skipped:" + std::string(entry));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return skins;
}

std::string PlayerData::FormatHeroSkins(const std::vector<HeroSkin>& skins) {
    std::string text;
    for (const HeroSkin& skin : skins) {
        if (!text.empty()) text += '|';
        text += std::to_string(static_cast<int>(skin.playerType)) + "-" + std::to_string(static_cast<int>(skin.buyType));
    }
    return text;
}

std::vector<HeroSkin> PlayerData::GetHeroSkins(std::optional<HeroSkin>& usedHeroSkin) {
    std::vector<HeroSkin> skins = ParseHeroSkins(StoredText());
    // The default only stands in for this read; nothing is written back to the store here.
    if (skins.empty()) skins = ParseHeroSkins(DefaultHeroSkins());
    usedHeroSkin.reset();
    // Runs to the end without a break, so with "1-1|2-1" the worn skin is Main2.
    for (const HeroSkin& skin : skins)
        if (skin.buyType == BuyType::Used) usedHeroSkin = skin;
    return skins;
}

std::vector<HeroSkin> PlayerData::GetHeroSkins() {
    std::optional<HeroSkin> unused;
    return GetHeroSkins(unused);
}

void PlayerData::AddHeroSkins(const HeroSkin& heroSkin) {
    // An entry for no real skin could not be read back; storing it would only add noise.
    if (!IsSkinPlayerType(static_cast<int>(heroSkin.playerType))) return;
    // Starting from GetHeroSkins brings in the default on a first run: adding Main2 as Used turns
    // "1-1" into "1-0|2-1", so the first skin stays owned.
    std::vector<HeroSkin> skins = GetHeroSkins();
    bool found = false;
    for (HeroSkin& owned : skins) {
        if (owned.playerType == heroSkin.playerType) {
            found = true;
            owned.buyType = BuyType::Used;
        } else if (owned.buyType == BuyType::Used) {
            owned.buyType = BuyType::Unlocked;
        }
    }
    if (!found) {
        // Copies only the type and the state, the two values the stored text can hold.
        HeroSkin added;
        added.playerType = heroSkin.playerType;
        added.buyType = heroSkin.buyType;
        skins.push_back(added);
    }
    // The whole list is rewritten, so malformed entries skipped while reading disappear from the
    // store now. Without a current world the change is dropped.
    if (engine::World* world = engine::World::Current())
        world->Prefs().SetString(StringDefine::PlayerHeroSkin, FormatHeroSkins(skins));
}

}  // namespace progress
