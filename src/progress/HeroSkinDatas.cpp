// Reading the hero skin catalogue from its JSON content file, with errors in words.
#include "progress/HeroSkinDatas.h"

#include "engine/data/Json.h"
#include "engine/data/Resources.h"

namespace progress {

namespace {

// Fills `skin` from one catalogue member; returns an error text, empty when the entry is good.
std::string ReadEntry(const std::string& key, const engine::JsonValue& value, HeroSkin& skin) {
    const std::string where = "skin '" + key + "'";
    if (!value.IsObject()) return where + ": expected an object";
    const auto type = PlayerTypeFromName(key);
    // PlayerTypeFromName accepts "None" as a member name, so it has to be refused separately: a
    // catalogue entry must name a real skin.
    if (!type || *type == PlayerType::None) return where + ": not a skin name (Main1 to Main9)";
    skin.playerType = *type;

    const engine::JsonValue& buy = value["buyType"];
    if (!buy.IsString()) return where + ": buyType must be a text";
    const auto buyType = BuyTypeFromName(buy.AsString());
    if (!buyType) return where + ": unknown buyType '" + buy.AsString() + "'";
    skin.buyType = *buyType;

    const engine::JsonValue& price = value["price"];
    if (!price.IsNull()) {
        constexpr int kNotWhole = -1;
        // The fallback is itself negative, so the one test below turns away both a value AsInt
        // answers with the fallback and a negative price such as -5. A null price skips this block
        // and the skin keeps its initial 0.
        const int p = price.AsInt(kNotWhole);
        if (p < 0) return where + ": price must be a whole number from 0 up";
        skin.price = p;
    }

    const std::pair<const char*, std::string*> names[] = {
        {"skinName", &skin.skinName}, {"winAnimName", &skin.winAnimName}, {"looseAnimName", &skin.looseAnimName}};
    for (const auto& [field, out] : names) {
        const engine::JsonValue& v = value[field];
        if (v.IsNull()) continue;
        if (!v.IsString()) return where + ": " + field + " must be a text";
        *out = v.AsString();
    }
    return {};
}

}  // namespace

engine::Result<HeroSkinDatas> HeroSkinDatas::Load(const engine::Resources& resources, const std::string& path) {
    return resources.Load(path, &Parse, "skin catalogue");
}

// Stops at the first bad entry and returns its error, so a caller gets either every entry or none,
// never a catalogue filled halfway.
engine::Result<HeroSkinDatas> HeroSkinDatas::Parse(std::string_view text) {
    using engine::Error;
    const engine::Result<engine::JsonValue> entries = engine::ParseJsonMemberObject(text, "data", "skins");
    if (!entries) return entries.Failure();
    const engine::JsonValue& data = *entries;

    HeroSkinDatas catalogue;
    for (const auto& [key, value] : data.Members()) {
        HeroSkin skin;
        std::string why = ReadEntry(key, value, skin);
        if (!why.empty()) return Error{why};
        // Must follow ReadEntry, which sets playerType. Lookup returns the first match, so a
        // second entry of the same type could never be reached.
        if (catalogue.GetHeroSkinData(skin.playerType)) return Error{"skin '" + key + "' is listed twice"};
        catalogue.data.emplace_back(skin.playerType, std::move(skin));
    }
    return catalogue;
}

// Scans in authored order. The pointer leads into `data`, so it lasts only while the catalogue
// lives and its vector is not changed.
const HeroSkin* HeroSkinDatas::GetHeroSkinData(PlayerType type) const {
    for (const auto& [t, skin] : data)
        if (t == type) return &skin;
    return nullptr;
}

}  // namespace progress
