// The game's own folders under the per-user base folders of the XDG rules.
#pragma once

#include <functional>
#include <string>

namespace engine {

using GetEnvFunction = std::function<const char*(const char* name)>;

// `$variable/quillmere` when the variable holds an absolute path (a relative one is invalid and
// ignored, so the folder never depends on the working directory), else `$HOME/<underHome>/quillmere`;
// empty when neither is set. `getEnv` defaults to std::getenv.
std::string UserFolder(const char* variable, const char* underHome, const GetEnvFunction& getEnv = nullptr);

// What can be rebuilt when lost (a stored shader program): `$XDG_CACHE_HOME` or `~/.cache`.
inline std::string UserCacheFolder(const GetEnvFunction& getEnv = nullptr) { return UserFolder("XDG_CACHE_HOME", ".cache", getEnv); }

}  // namespace engine
