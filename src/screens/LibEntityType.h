// The creatures and characters of the library, the keys of its catalogue, and their member names
// as the catalogue and the menu's scripts spell them ("Lich", "RedDragon").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace screens {

enum class LibEntityType {
    Crusader = 0,
    Soldier = 1,
    Imhotep = 2,
    Monte = 3,
    SirMulich = 4,
    Michael = 5,
    Vlad = 6,
    Xyron = 7,
    KingGryphonheart = 8,
    CielePrincess = 9,
    Lich = 10,
    SkeletonWarrior = 11,
    RedDragon = 12,
    Gorgon = 13,
    Zeus = 14,
};

constexpr int LibEntityTypeLast = 14;

inline const char* LibEntityTypeName(LibEntityType type) {
    static const char* const names[] = {"Crusader", "Soldier",          "Imhotep",       "Monte", "SirMulich",
                                        "Michael",  "Vlad",             "Xyron",         "KingGryphonheart",
                                        "CielePrincess", "Lich",        "SkeletonWarrior", "RedDragon",
                                        "Gorgon",   "Zeus"};
    const int v = static_cast<int>(type);
    return v >= 0 && v <= LibEntityTypeLast ? names[v] : "";
}

inline std::optional<LibEntityType> LibEntityTypeFromName(std::string_view name) {
    for (int v = 0; v <= LibEntityTypeLast; ++v)
        if (name == LibEntityTypeName(static_cast<LibEntityType>(v))) return static_cast<LibEntityType>(v);
    return std::nullopt;
}

}  // namespace screens
