// Reading content files under the content root.
#include "engine/data/Resources.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace engine {

namespace {
// Maps content paths to files below a root folder, and template paths to registered loaders.
// Reading and existence checks both pass the path through IsSafePath before touching the disk, and
// failures come back as error values. Templates take a separate route: the loader with the longest
// matching prefix gets the full path.
constexpr size_t kMaxContentBytes = 32u << 20;  // no authored file comes near this
}

Resources::Resources() {
#ifdef QM_DEFAULT_CONTENT_DIR
    root_ = QM_DEFAULT_CONTENT_DIR;
#else
    root_ = "content";
#endif
}

bool Resources::IsSafePath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos || path.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    // `<=` matters for a trailing slash: "a/" leaves start equal to the size, and one more pass
    // finds the empty last part and rejects the path.
    while (start <= path.size()) {
        const size_t end = path.find('/', start);
        const std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

Result<std::string> Resources::ReadText(const std::string& path) const {
    auto fail = [](std::string why) -> Result<std::string> { return Error{std::move(why)}; };
    if (!IsSafePath(path)) return fail("'" + path + "' is not a content path");
    const std::string full = root_ + "/" + path;
    struct stat st {};
    // Directories and other non-regular files count as missing.
    if (::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return fail("no content file '" + path + "'");
    // Checked before reading, so an oversized file is never pulled into memory.
    if (static_cast<size_t>(st.st_size) > kMaxContentBytes) return fail("content file '" + path + "' is too large");
    std::ifstream in(full, std::ios::binary);
    if (!in) return fail("cannot open content file '" + path + "'");
    std::ostringstream text;
    text << in.rdbuf();
    // Only the input stream is tested. Inserting an empty file sets the fail bit on `text`, yet an
    // empty file is valid and gives an empty string.
    if (in.bad()) return fail("cannot read content file '" + path + "'");
    return text.str();
}

bool Resources::Exists(const std::string& path) const {
    if (!IsSafePath(path)) return false;
    struct stat st {};
    return ::stat((root_ + "/" + path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void Resources::SetTemplateLoader(const std::string& prefix, TemplateLoader loader) {
    // An empty loader unregisters the prefix; a second loader for the same prefix replaces the
    // first.
    if (loader) templateLoaders_[prefix] = std::move(loader);
    else templateLoaders_.erase(prefix);
}

Result<TemplatePtr> Resources::LoadTemplate(const std::string& path) const {
    const TemplateLoader* best = nullptr;
    size_t bestLength = 0;
    // Two different prefixes of one path can't have equal length, so there are no ties. `!best`
    // lets an empty prefix act as a catch-all despite its length of 0.
    for (const auto& [prefix, loader] : templateLoaders_)
        if (path.compare(0, prefix.size(), prefix) == 0 && (!best || prefix.size() > bestLength)) {
            best = &loader;
            bestLength = prefix.size();
        }
    if (!best) return Error{"no template loader serves '" + path + "'"};
    Result<TemplatePtr> t = (*best)(path);
    // Turns a null pointer from a loader into an error, so a successful result always holds a
    // template.
    if (t && !*t) return Error{"no template at '" + path + "'"};
    return t;
}

}  // namespace engine
