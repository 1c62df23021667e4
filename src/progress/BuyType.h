// How a skin is obtained (in the catalogue) or how an owned skin stands (worn or not).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace progress {

enum class BuyType { Unlocked = 0, Used = 1, Coin = 2, ViewAd = 3, Facebook = 4 };

constexpr int BuyTypeLast = 4;

constexpr bool IsBuyType(int value) { return value >= 0 && value <= BuyTypeLast; }

inline std::string BuyTypeName(BuyType type) {
    switch (type) {
        case BuyType::Unlocked: return "Unlocked";
        case BuyType::Used: return "Used";
        case BuyType::Coin: return "Coin";
        case BuyType::ViewAd: return "ViewAd";
        case BuyType::Facebook: return "Facebook";
    }
    return std::to_string(static_cast<int>(type));
}

inline std::optional<BuyType> BuyTypeFromName(std::string_view name) {
    for (int v = 0; v <= BuyTypeLast; ++v)
        if (BuyTypeName(static_cast<BuyType>(v)) == name) return static_cast<BuyType>(v);
    return std::nullopt;
}

}  // namespace progress
