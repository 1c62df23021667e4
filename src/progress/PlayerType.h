// Hero skin identifiers, and their member names as the preference keys and catalogue spell them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace progress {

enum class PlayerType { None = 0, Main1 = 1, Main2, Main3, Main4, Main5, Main6, Main7, Main8, Main9 };

constexpr int PlayerTypeFirst = 1;
constexpr int PlayerTypeLast = 9;

// True for Main1 … Main9: the values a real skin can carry (None names no skin).
constexpr bool IsSkinPlayerType(int value) { return value >= PlayerTypeFirst && value <= PlayerTypeLast; }

// "None", "Main1" … "Main9". A value outside the enum prints as its decimal number, so a key built
// from it stays distinct from every real one.
inline std::string PlayerTypeName(PlayerType type) {
    const int v = static_cast<int>(type);
    if (v == 0) return "None";
    if (IsSkinPlayerType(v)) return "Main" + std::to_string(v);
    return std::to_string(v);
}

// The member of a name written by PlayerTypeName; nothing for any other text.
inline std::optional<PlayerType> PlayerTypeFromName(std::string_view name) {
    if (name == "None") return PlayerType::None;
    if (name.size() == 5 && name.substr(0, 4) == "Main" && name[4] >= '1' && name[4] <= '9')
        return static_cast<PlayerType>(name[4] - '0');
    return std::nullopt;
}

}  // namespace progress
