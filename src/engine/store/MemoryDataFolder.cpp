// Data files as strings in memory.
#include "engine/store/MemoryDataFolder.h"

namespace engine {

bool MemoryDataFolder::AppendLine(const std::string& fileName, const std::string& line) {
    // Both checks come before operator[], which creates a missing entry, so a refused line leaves
    // no empty file behind and ReadText still returns nullopt for a name never written.
    if (!IsSafeName(fileName) || !IsSingleLine(line)) return false;
    std::string& text = files_[fileName];
    text += line;
    text += '\n';
    return true;
}

std::optional<std::string> MemoryDataFolder::ReadText(const std::string& fileName) const {
    if (!IsSafeName(fileName)) return std::nullopt;
    const auto it = files_.find(fileName);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine
