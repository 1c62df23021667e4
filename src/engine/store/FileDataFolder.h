// The data folder on disk: files inside one folder the platform chooses (the desktop build's
// $XDG_DATA_HOME/quillmere/). The folder is made, private to the user, at the first write.
//
// Each AppendLine opens the file for appending, writes the whole line in one call and closes it,
// so a crash loses at most the line being written and never garbles the lines before it.
#pragma once

#include <optional>
#include <string>

#include "engine/store/DataFolder.h"

namespace engine {

class FileDataFolder final : public DataFolder {
public:
    explicit FileDataFolder(std::string folder);

    const std::string& Folder() const { return folder_; }

    bool AppendLine(const std::string& fileName, const std::string& line) override;
    std::optional<std::string> ReadText(const std::string& fileName) const override;

private:
    bool EnsureFolder();

    std::string folder_;
};

}  // namespace engine
