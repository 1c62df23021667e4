// The data folder kept in memory: the World's default, for headless runs and tests.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/store/DataFolder.h"

namespace engine {

class MemoryDataFolder final : public DataFolder {
public:
    bool AppendLine(const std::string& fileName, const std::string& line) override;
    std::optional<std::string> ReadText(const std::string& fileName) const override;

private:
    std::map<std::string, std::string> files_;
};

}  // namespace engine
