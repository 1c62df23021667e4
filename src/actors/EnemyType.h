// The three enemy kinds a level map can name.
#pragma once

#include <optional>
#include <string>

namespace actors {

enum class EnemyType { Lich = 0, MightyGorgon = 1, Sprite = 2 };

inline std::optional<EnemyType> EnemyTypeFromName(const std::string& name) {
    if (name == "Lich") return EnemyType::Lich;
    if (name == "MightyGorgon") return EnemyType::MightyGorgon;
    if (name == "Sprite") return EnemyType::Sprite;
    return std::nullopt;
}

}  // namespace actors
