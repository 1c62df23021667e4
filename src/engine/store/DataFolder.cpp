// The name and line rules every data folder shares.
#include "engine/store/DataFolder.h"

namespace engine {

// Decides which file names and lines a data folder accepts by looking at their characters alone:
// ".." is refused even inside "a..b", while bytes from 0x80 up pass in both.
bool DataFolder::IsSafeName(const std::string& fileName) {
    if (fileName.empty() || fileName == "." || fileName.find("..") != std::string::npos) return false;
    for (const char c : fileName) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool DataFolder::IsSingleLine(const std::string& line) {
    return line.find('\n') == std::string::npos && line.find('\r') == std::string::npos;
}

}  // namespace engine
