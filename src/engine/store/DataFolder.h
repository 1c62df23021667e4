// The game's own data folder: files the game writes for a developer to read (the analytics log).
//
// Game code never opens a file by path; it names a file inside this folder and the engine decides
// where the folder is: World::Data() is a MemoryDataFolder unless the platform hands the World a
// FileDataFolder. A file name is a single plain name ("analytics.jsonl"): no '/', '\\', "..",
// control characters, and not empty. Every implementation refuses the same names. Main thread only.
#pragma once

#include <optional>
#include <string>

namespace engine {

class DataFolder {
public:
    virtual ~DataFolder() = default;

    // Appends `line` and a line break to the named file, creating it when absent. A line may not
    // contain a line break itself (it would read back as two). Returns false, writing nothing,
    // for a refused name or line, or when the write failed.
    virtual bool AppendLine(const std::string& fileName, const std::string& line) = 0;
    // The whole text of the named file; nothing for a refused name or a file never written.
    virtual std::optional<std::string> ReadText(const std::string& fileName) const = 0;

    static bool IsSafeName(const std::string& fileName);
    static bool IsSingleLine(const std::string& line);
};

}  // namespace engine
