// Appending to and reading files of the game's data folder on disk.
#include "engine/store/FileDataFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <sstream>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {
// A developer's log, not content: reading back more than this is a sign of a wrong file.
constexpr size_t kMaxReadBytes = 64u << 20;

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

// Trailing slashes go so that joining folder, "/" and file name gives one separator; a lone "/"
// stays as the root.
FileDataFolder::FileDataFolder(std::string folder) : folder_(std::move(folder)) {
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

// Creates missing folders from the top down, because mkdir makes only the last part of a path. For
// "/a/b" the search starts past the leading slash and tries "/a", then "/a/b" once find returns
// npos.
bool FileDataFolder::EnsureFolder() {
    if (folder_.empty()) return false;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = folder_.find('/', pos + 1);
        const std::string part = folder_.substr(0, pos);
        if (part.empty() || IsFolder(part)) continue;
        // EEXIST is tolerated because the name may have appeared since the check; the final
        // IsFolder still refuses it if it is not a folder.
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return IsFolder(folder_);
}

bool FileDataFolder::AppendLine(const std::string& fileName, const std::string& line) {
    if (!IsSafeName(fileName) || !IsSingleLine(line) || !EnsureFolder()) return false;
    const std::string path = folder_ + "/" + fileName;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const std::string bytes = line + "\n";
    size_t done = 0;
    bool ok = true;
    // write may take fewer bytes than asked or be interrupted by a signal, so the loop resumes at
    // the first unwritten byte.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // Some write errors surface only at close, so its result counts too.
    if (::close(fd) != 0) ok = false;
    return ok;
}

std::optional<std::string> FileDataFolder::ReadText(const std::string& fileName) const {
    if (!IsSafeName(fileName)) return std::nullopt;
    const std::string path = folder_ + "/" + fileName;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    // An oversized file is refused whole, which looks to the caller like a file never written.
    if (static_cast<size_t>(st.st_size) > kMaxReadBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace engine
