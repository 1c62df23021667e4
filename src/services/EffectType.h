// The effects that are looked up by type in the effect controller's dictionary.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace services {

enum class EffectType { Ignite = 0 };

// The member name as content/effects.json spells it; a value outside the enum prints as its number.
inline std::string EffectTypeName(EffectType type) {
    if (type == EffectType::Ignite) return "Ignite";
    return std::to_string(static_cast<int>(type));
}

inline std::optional<EffectType> EffectTypeFromName(std::string_view name) {
    if (name == "Ignite") return EffectType::Ignite;
    return std::nullopt;
}

}  // namespace services
