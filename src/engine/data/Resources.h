// Content by path: the one place game code gets authored data from ("skeletons/hero.json",
// "Levels/Level7"). Paths are relative to the content root and may not leave it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/scene/Template.h"

namespace engine {

class Resources {
public:
    Resources();

    // The folder content paths are relative to. The build sets the default; the platform may
    // point it elsewhere (an installed game's data folder).
    void SetRoot(std::string folder) { root_ = std::move(folder); }
    const std::string& Root() const { return root_; }

    // True when `path` is a relative path that stays inside the root (no "..", no absolute path,
    // no empty or backslashed parts).
    static bool IsSafePath(const std::string& path);

    // Text of the file at `path`, or nothing with `error` set in words.
    std::optional<std::string> ReadText(const std::string& path, std::string* error = nullptr) const;
    bool Exists(const std::string& path) const;

    // Templates by resource path ("Levels/Level7"). A loader serves every path under its prefix
    // ("Levels/"); the longest matching prefix wins. Load gives null with `error` set when no
    // loader serves the path or the loader fails.
    using TemplateLoader = std::function<TemplatePtr(const std::string& path, std::string* error)>;
    void SetTemplateLoader(const std::string& prefix, TemplateLoader loader);
    TemplatePtr LoadTemplate(const std::string& path, std::string* error = nullptr) const;

private:
    std::string root_;
    std::map<std::string, TemplateLoader> templateLoaders_;
};

}  // namespace engine
