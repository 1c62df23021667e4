// Reading the shop catalogue from its JSON content file, with errors in words.
#include "screens/ShopDatas.h"

#include <cmath>
#include <cstdlib>

#include "engine/data/Json.h"
#include "engine/data/Resources.h"

namespace screens {

namespace {

// The id a catalogue key spells: plain decimal digits, nothing else; -1 for anything else.
int IdOf(const std::string& key) {
    // Nine digits at most, so the largest key, 999999999, fits a 32-bit int and atoi cannot
    // overflow. Leading zeros pass: "007" gives 7, the same id as "7", and Parse then refuses the
    // second as a duplicate.
    if (key.empty() || key.size() > 9) return -1;
    for (char c : key)
        if (c < '0' || c > '9') return -1;
    return std::atoi(key.c_str());
}

// Fills `info` from one catalogue member; returns an error text, empty when the entry is good.
std::string ReadEntry(const std::string& key, const engine::JsonValue& value, ShopInfo& info) {
    const std::string where = "entry '" + key + "'";
    if (!value.IsObject()) return where + ": expected an object";
    const int id = IdOf(key);
    if (id < 0) return where + ": the key must be the entry's id, a whole number from 0 up";
    info.id = id;

    const engine::JsonValue& type = value["shopType"];
    if (!type.IsString()) return where + ": shopType must be a text";
    const auto shopType = ShopTypeFromName(type.AsString());
    if (!shopType) return where + ": unknown shopType '" + type.AsString() + "' (Coin, AllSkin, RemoveAd or Vip)";
    info.shopType = *shopType;

    const engine::JsonValue& price = value["price"];
    // NaN and infinities are ruled out before the range check, since NaN would pass both
    // comparisons. Prices over 1000000 are refused as well.
    if (!price.IsNumber() || !std::isfinite(price.AsNumber()) || price.AsNumber() < 0 || price.AsNumber() > 1e6)
        return where + ": price must be a number of dollars from 0 up";
    info.price = static_cast<float>(price.AsNumber());

    const engine::JsonValue& amount = value["amount"];
    if (!amount.IsNull()) {
        // The fallback is negative so that an amount AsInt cannot give as an int fails the same
        // check as one written below 0.
        constexpr int kNotWhole = -1;
        info.amount = amount.AsInt(kNotWhole);
        if (info.amount < 0) return where + ": amount must be a whole number of coins from 0 up";
    }
    // A left-out amount is still the record's default 0 here, so a Coin entry without one is
    // refused along with an explicit 0.
    if (info.shopType == ShopType::Coin && info.amount <= 0)
        return where + ": a Coin entry needs an amount of coins above 0";

    const engine::JsonValue& icon = value["icon"];
    if (!icon.IsString() || icon.AsString().empty()) return where + ": icon must name a sprite";
    info.icon = engine::Sprite::Create(icon.AsString(), {ShopDatas::kIconSize, ShopDatas::kIconSize});

    const engine::JsonValue& name = value["name"];
    if (!name.IsNull() && !name.IsString()) return where + ": name must be a text";
    info.name = name.AsString("");
    // ShopItemView shows the name for every type but Coin, so only a coin pack may leave it empty.
    if (info.shopType != ShopType::Coin && info.name.empty())
        return where + ": an entry other than a coin pack shows its name, which is missing";

    const engine::JsonValue& product = value["InAppPackageName"];
    if (!product.IsString() || product.AsString().empty()) return where + ": InAppPackageName must name the product";
    info.InAppPackageName = product.AsString();
    return {};
}

}  // namespace

engine::Result<ShopDatas> ShopDatas::Load(const engine::Resources& resources, const std::string& path) {
    return resources.Load(path, &Parse, "shop catalogue");
}

// The first bad entry ends the parse with its error, so a caller gets either a whole catalogue or
// none, never a partly filled one.
engine::Result<ShopDatas> ShopDatas::Parse(std::string_view text) {
    using engine::Error;
    const engine::Result<engine::JsonValue> entries = engine::ParseJsonMemberObject(text, "data", "entries");
    if (!entries) return entries.Failure();
    const engine::JsonValue& data = *entries;

    ShopDatas catalogue;
    for (const auto& [key, value] : data.Members()) {
        ShopInfo info;
        std::string why = ReadEntry(key, value, info);
        if (!why.empty()) return Error{why};
        // Both lookups run before the entry is added, so they compare it only with earlier ones.
        // They are needed because GetShopInfo and FindByProduct return the first match, and a
        // second entry with the same id or product could never be found.
        if (catalogue.GetShopInfo(info.id)) return Error{"entry '" + key + "' is listed twice"};
        if (catalogue.FindByProduct(info.InAppPackageName))
            return Error{"entry '" + key + "': product '" + info.InAppPackageName + "' is already sold by another entry"};
        catalogue.data.emplace_back(info.id, std::move(info));
    }
    return catalogue;
}

// A linear scan that keeps the authored order. The pointer leads into `data`, so it holds only
// while the catalogue lives and `data` is not changed.
const ShopInfo* ShopDatas::GetShopInfo(int id) const {
    for (const auto& [key, info] : data)
        if (key == id) return &info;
    return nullptr;
}

// The match is exact, including case; the pointer has the same lifetime as the one from
// GetShopInfo.
const ShopInfo* ShopDatas::FindByProduct(std::string_view productName) const {
    for (const auto& [key, info] : data)
        if (info.InAppPackageName == productName) return &info;
    return nullptr;
}

}  // namespace screens
