// Content by path: the one place game code gets authored data from ("skeletons/hero.json",
// "Levels/Level7"). Paths are relative to the content root and may not leave it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/data/Result.h"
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

    // Text of the file at `path`, or what stopped it being read, in words.
    Result<std::string> ReadText(const std::string& path) const;
    bool Exists(const std::string& path) const;

    // The one way a content file becomes data: reads `path`, then hands its text to `parse`
    // (std::string_view -> Result<X>) and returns what that gives. Without `what`, a file that
    // cannot be read gives ReadText's error unchanged and the parser names the file in its own
    // errors; with it (a catalogue's name, "shop catalogue"), the errors say which file they are
    // about: "<what>: <why it was not read>" and "<what> '<path>': <why it does not parse>".
    template <typename Parse>
    auto Load(const std::string& path, Parse&& parse, const std::string& what = "") const
        -> decltype(parse(std::string_view{})) {
        Result<std::string> text = ReadText(path);
        if (!text) return what.empty() ? text.Failure() : Error{what + ": " + text.error()};
        auto parsed = parse(std::string_view(*text));
        if (what.empty()) return parsed;
        return std::move(parsed).Prefixed(what + " '" + path + "': ");
    }

    // Templates by resource path ("Levels/Level7"). A loader serves every path under its prefix
    // ("Levels/"); the longest matching prefix wins. LoadTemplate gives an error when no loader
    // serves the path or the loader fails; a loader never answers with a null template.
    using TemplateLoader = std::function<Result<TemplatePtr>(const std::string& path)>;
    void SetTemplateLoader(const std::string& prefix, TemplateLoader loader);
    Result<TemplatePtr> LoadTemplate(const std::string& path) const;

private:
    std::string root_;
    std::map<std::string, TemplateLoader> templateLoaders_;
};

}  // namespace engine
