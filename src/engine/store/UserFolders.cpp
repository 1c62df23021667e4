/*
 * Builds a per-user folder path from environment variables, without touching the disk.
 */
#include "engine/store/UserFolders.h"

#include <cstdlib>

namespace engine {

std::string UserFolder(const char* variable, const char* underHome, const GetEnvFunction& getEnv) {
    auto read = [&](const char* name) -> std::string {
        const char* v = getEnv ? getEnv(name) : std::getenv(name);
        // A null result becomes an empty string, so unset and empty variables take the same
        // fallback.
        std::string s = v ? v : "";
        while (s.size() > 1 && s.back() == '/') s.pop_back();
        return s;
    };
    const std::string base = read(variable);
    // "/data//" is trimmed to "/data" and gives "/data/quillmere"; a lone "/" is dropped, giving
    // "/quillmere" rather than "//quillmere".
    if (!base.empty() && base[0] == '/') return (base == "/" ? "" : base) + "/quillmere";
    const std::string home = read("HOME");
    if (!home.empty()) return (home == "/" ? "" : home) + "/" + underHome + "/quillmere";
    return "";
}

}  // namespace engine
