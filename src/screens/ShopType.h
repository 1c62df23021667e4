// What a shop entry sells: only Coin is shown apart (with its amount); the others show their name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace screens {

enum class ShopType { Coin = 0, AllSkin = 1, RemoveAd = 2, Vip = 3 };

constexpr int ShopTypeLast = 3;

inline std::string ShopTypeName(ShopType type) {
    switch (type) {
        case ShopType::Coin: return "Coin";
        case ShopType::AllSkin: return "AllSkin";
        case ShopType::RemoveAd: return "RemoveAd";
        case ShopType::Vip: return "Vip";
    }
    return std::to_string(static_cast<int>(type));
}

inline std::optional<ShopType> ShopTypeFromName(std::string_view name) {
    for (int v = 0; v <= ShopTypeLast; ++v)
        if (ShopTypeName(static_cast<ShopType>(v)) == name) return static_cast<ShopType>(v);
    return std::nullopt;
}

}  // namespace screens
